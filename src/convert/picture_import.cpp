// SPDX-License-Identifier: MIT
// Bringing a PNG picture into the editor's colour indices and palette.
#include "convert/picture_import.h"

#include <cstdio>
#include <set>

#include "core/palette_table.h"

namespace {

// Turns a decoded PNG into cells of palette indices and a palette of 6-bit components. importPng
// marks the transparent pixels and then takes one of two ways: an indexed PNG keeps its own
// palette and indices unless a palette was chosen or exact colours are wanted, and any other
// picture has its opaque pixels matched to the ColourMatcher's palette. When a picture has
// transparent pixels, both ways keep opaque ones off index 0. The matcher remembers its answers,
// so its palette must not change once it is in use.
constexpr int coloursIn6Bits = 64 * 64 * 64;

// Packs three 6-bit components into one table position: 1, 2, 3 give 4096 + 128 + 3 = 4227. The
// highest, 63 in each, is coloursIn6Bits - 1. Colours that narrow alike share a key.
int colourKey(const Rgb8& c) {
    return narrowComponent(c[0]) << 12 | narrowComponent(c[1]) << 6 | narrowComponent(c[2]);
}

// The nearest of entries 1..255 in squared distance, the lowest index of a tie.
int nearestOpaqueEntry(const PaletteTable& palette, int red, int green, int blue) {
    int best = -1, result = 1;
    for (int i = 1; i < 256; ++i) {
        int dr = palette[3 * i] - red, dg = palette[3 * i + 1] - green, db = palette[3 * i + 2] - blue;
        int d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

std::uint8_t alphaAt(const DecodedPng& png, std::size_t pixel) { return png.rgba[4 * pixel + 3]; }

Rgb8 colourAt(const DecodedPng& png, std::size_t pixel) {
    return {png.rgba[4 * pixel], png.rgba[4 * pixel + 1], png.rgba[4 * pixel + 2]};
}

std::string colourText(const Rgb8& c) {
    // Room for #, six hex digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c[0], c[1], c[2]);
    return text;
}

// Which pixels are transparent, and whether any is.
struct Transparency {
    std::vector<bool> pixels;
    bool any = false;
};

Transparency transparencyOf(const DecodedPng& png, int threshold) {
    Transparency t;
    std::size_t count = png.rgba.size() / 4;
    t.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Alpha equal to the threshold is opaque: at 128, 127 is transparent and 128 is not.
        t.pixels[i] = alphaAt(png, i) < threshold;
        t.any = t.any || t.pixels[i];
    }
    return t;
}

ImportedPicture keepIndices(const DecodedPng& png, const Transparency& transparent) {
    ImportedPicture imported;
    imported.picture = blankPicture(png.width, png.height);
    // Entries the PNG's palette lacks keep the default colours, so the editor's own drawing,
    // which uses the palette too, stays readable.
    imported.palette = defaultPalette;
    for (std::size_t i = 0; i < png.palette.size(); ++i)
        for (int c = 0; c < 3; ++c) imported.palette[3 * i + c] = narrowComponent(png.palette[i][c]);
    // An opaque entry 0 trades places with the lowest transparent entry, which no opaque pixel
    // uses, so both keep their colours and 0 means empty.
    int swapWith = 0;
    // If opaque pixels use entry 0 and transparent ones use 5 and 9, swapWith becomes 5.
    for (std::size_t i = 0; i < png.indices.size(); ++i)
        if (transparent.pixels[i] && png.indices[i] != 0 && (swapWith == 0 || png.indices[i] < swapWith))
            swapWith = png.indices[i];
    bool zeroOpaque = false;
    for (std::size_t i = 0; i < png.indices.size(); ++i) zeroOpaque |= !transparent.pixels[i] && png.indices[i] == 0;
    // With no opaque pixel at 0 nothing has to move, and the swap below exchanges entry 0 with
    // itself.
    if (!zeroOpaque) swapWith = 0;
    for (int c = 0; c < 3; ++c) std::swap(imported.palette[c], imported.palette[3 * swapWith + c]);
    // In the example, opaque cells of 0 become 5, where their colour now lies, and the transparent
    // cells of 5 and 9 all become 0.
    for (std::size_t i = 0; i < png.indices.size(); ++i) {
        std::uint8_t index = png.indices[i];
        imported.picture.cells[i] = transparent.pixels[i] ? 0
                                    : index == 0          ? static_cast<std::uint8_t>(swapWith)
                                                          : index;
    }
    return imported;
}

// With exact colours, the first colour the palette lacks, described for the message.
std::string missingColour(const DecodedPng& png, const Transparency& transparent, ColourMatcher& matcher) {
    std::set<Rgb8> colours;
    for (std::size_t i = 0; i < transparent.pixels.size(); ++i)
        if (!transparent.pixels[i]) colours.insert(colourAt(png, i));
    if (colours.size() > 256) return "it has " + std::to_string(colours.size()) + " colours, more than a palette's 256";
    const PaletteTable& palette = matcher.palette;
    for (std::size_t i = 0; i < transparent.pixels.size(); ++i) {
        if (transparent.pixels[i]) continue;
        Rgb8 c = colourAt(png, i);
        int index = matchColour(matcher, c, transparent.any);
        // Matching works on 6 bits but this test on 8, so a colour passes only if the entry widens
        // back to exactly that colour. With transparency, a colour found only at entry 0 counts as
        // missing.
        Rgb8 shown{widenComponent(palette[3 * index]), widenComponent(palette[3 * index + 1]),
                   widenComponent(palette[3 * index + 2])};
        if (shown != c) {
            // Pixels run row by row: at width 10, pixel 23 is (3, 2).
            int x = static_cast<int>(i % png.width), y = static_cast<int>(i / png.width);
            return "its colour " + colourText(c) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") is not in the palette (nearest: index " + std::to_string(index) + ", " + colourText(shown) + ")";
        }
    }
    return {};
}

ImportedPicture mapColours(const DecodedPng& png, const Transparency& transparent, const ImportChoices& choices) {
    ImportedPicture imported;
    ColourMatcher& matcher = *choices.matcher;
    imported.palette = matcher.palette;
    if (choices.exact) {
        // The check comes before any cell is mapped, and the matches it makes are remembered for
        // the loop below.
        imported.failure = missingColour(png, transparent, matcher);
        if (!imported.failure.empty()) return imported;
    }
    imported.picture = blankPicture(png.width, png.height);
    for (std::size_t i = 0; i < imported.picture.cells.size(); ++i)
        if (!transparent.pixels[i])
            imported.picture.cells[i] =
                static_cast<std::uint8_t>(matchColour(matcher, colourAt(png, i), transparent.any));
    return imported;
}

}  // namespace

// -1 marks a colour not looked up yet; it cannot be mistaken for an index, which is 0 to 255.
ColourMatcher::ColourMatcher(const PaletteTable& table)
    : palette(table), wholePalette(coloursIn6Bits, -1), opaqueOnly(coloursIn6Bits, -1) {}

// There are two tables because the same colour may match entry 0 when the whole palette is open to
// it, but needs another entry when 0 must stay empty. known refers into the table, so assigning it
// stores the answer.
int matchColour(ColourMatcher& matcher, const Rgb8& colour, bool keepZeroEmpty) {
    std::int16_t& known = (keepZeroEmpty ? matcher.opaqueOnly : matcher.wholePalette)[colourKey(colour)];
    if (known < 0) {
        int r = narrowComponent(colour[0]), g = narrowComponent(colour[1]), b = narrowComponent(colour[2]);
        known = static_cast<std::int16_t>(keepZeroEmpty ? nearestOpaqueEntry(matcher.palette, r, g, b)
                                                        : nearestColourIn(matcher.palette, r, g, b));
    }
    return known;
}

ImportedPicture importPng(const DecodedPng& png, const ImportChoices& choices) {
    if (png.width < 1 || png.height < 1 || png.width > largestSide || png.height > largestSide)
        return {{},
                {},
                "the picture is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                    " pixels; the editor's pictures are 1 to " + std::to_string(largestSide) + " a side"};
    Transparency transparent = transparencyOf(png, choices.alphaThreshold);
    // Exact colours send even an indexed PNG to mapColours, because keepIndices narrows the
    // palette without checking whether a colour changes.
    if (png.indexed && !choices.paletteChosen && !choices.exact) return keepIndices(png, transparent);
    return mapColours(png, transparent, choices);
}
