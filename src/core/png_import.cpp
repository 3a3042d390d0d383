// SPDX-License-Identifier: MIT
// Bringing a PNG picture into the editor's colour indices and palette.
#include "core/png_import.h"

#include <array>
#include <cstdio>
#include <set>

#include "core/palette_table.h"

namespace {

constexpr int coloursIn6Bits = 64 * 64 * 64;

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

Rgb8 entryColour(const PaletteTable& palette, int index) {
    return {widenComponent(palette[3 * index]), widenComponent(palette[3 * index + 1]),
            widenComponent(palette[3 * index + 2])};
}

std::string colourText(const Rgb8& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c[0], c[1], c[2]);
    return text;
}

std::string pixelsText(std::size_t count) { return std::to_string(count) + (count == 1 ? " pixel" : " pixels"); }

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
        t.pixels[i] = alphaAt(png, i) < threshold;
        t.any = t.any || t.pixels[i];
    }
    return t;
}

// How an indexed picture uses its entries.
struct EntryUse {
    std::array<std::size_t, 256> pixels{};  // pixels of each index
    std::size_t opaqueZero = 0;             // opaque pixels of index 0
    int lowestTransparent = 0;              // the lowest index other than 0 of a transparent pixel, or 0
};

EntryUse entryUseOf(const DecodedPng& png, const Transparency& transparent) {
    EntryUse use;
    for (std::size_t i = 0; i < png.indices.size(); ++i) {
        std::uint8_t index = png.indices[i];
        ++use.pixels[index];
        if (!transparent.pixels[i] && index == 0) ++use.opaqueZero;
        if (transparent.pixels[i] && index != 0 && (use.lowestTransparent == 0 || index < use.lowestTransparent))
            use.lowestTransparent = index;
    }
    return use;
}

// The entry that takes the place of an opaque index 0 for a picture with no transparent entry:
// the lowest entry no pixel uses, or 0 when the choice keeps index 0 as it is. When every entry is
// used, -1: the pixels of index 0 then take the nearest other entry instead.
int replacementForZero(const EntryUse& use, OpaqueZero choice) {
    if (choice != OpaqueZero::remap) return 0;
    for (int i = 1; i < 256; ++i)
        if (use.pixels[i] == 0) return i;
    return -1;
}

ImportedPicture keepIndices(const DecodedPng& png, const Transparency& transparent, OpaqueZero choice) {
    ImportedPicture imported;
    EntryUse use = entryUseOf(png, transparent);
    // An opaque entry 0 trades places with the lowest transparent entry, which no opaque pixel
    // uses, so both keep their colours and 0 means empty. Without one, the choice decides.
    int swapWith = use.opaqueZero == 0 ? 0 : use.lowestTransparent;
    if (use.opaqueZero > 0 && swapWith == 0) {
        if (choice == OpaqueZero::refuse) {
            imported.failure = opaqueZeroMessage(use.opaqueZero);
            imported.opaqueZeroPixels = use.opaqueZero;
            return imported;
        }
        swapWith = replacementForZero(use, choice);
    }
    imported.picture = blankPicture(png.width, png.height);
    // Entries the PNG's palette lacks keep the default colours, so the editor's own drawing,
    // which uses the palette too, stays readable.
    imported.palette = defaultPalette;
    for (std::size_t i = 0; i < png.palette.size(); ++i)
        for (int c = 0; c < 3; ++c) imported.palette[3 * i + c] = narrowComponent(png.palette[i][c]);
    int zeroBecomes = swapWith;
    if (swapWith < 0) {
        ColourMatcher others(imported.palette);
        zeroBecomes = matchColour(others, entryColour(imported.palette, 0));
        imported.notes.push_back("all 256 entries are used, so the " + pixelsText(use.opaqueZero) +
                                 " of index 0 take the nearest other entry, " + std::to_string(zeroBecomes));
    } else if (swapWith > 0) {
        for (int c = 0; c < 3; ++c) std::swap(imported.palette[c], imported.palette[3 * swapWith + c]);
        if (use.lowestTransparent == 0)
            imported.notes.push_back("the " + pixelsText(use.opaqueZero) + " of index 0 are drawn in entry " +
                                     std::to_string(swapWith) + ", which takes its colour");
    }
    for (std::size_t i = 0; i < png.indices.size(); ++i) {
        std::uint8_t index = png.indices[i];
        imported.picture.cells[i] = transparent.pixels[i] ? 0
                                    : index == 0          ? static_cast<std::uint8_t>(zeroBecomes)
                                                          : index;
    }
    return imported;
}

// With exact colours, the first colour the palette lacks, described for the message.
std::string missingColour(const DecodedPng& png, const Transparency& transparent, ColourMatcher& matcher) {
    std::set<Rgb8> colours;
    for (std::size_t i = 0; i < transparent.pixels.size(); ++i)
        if (!transparent.pixels[i]) colours.insert(colourAt(png, i));
    if (colours.size() > 255)
        return "it has " + std::to_string(colours.size()) + " colours, more than the 255 of a palette beside colour 0";
    for (std::size_t i = 0; i < transparent.pixels.size(); ++i) {
        if (transparent.pixels[i]) continue;
        Rgb8 c = colourAt(png, i);
        int index = matchColour(matcher, c);
        Rgb8 shown = entryColour(matcher.palette, index);
        if (shown == c) continue;
        int x = static_cast<int>(i % png.width), y = static_cast<int>(i / png.width);
        std::string where =
            "its colour " + colourText(c) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        if (entryColour(matcher.palette, 0) == c) return where + " is only in entry 0 of the palette, the empty cell";
        return where + " is not in the palette (nearest: index " + std::to_string(index) + ", " + colourText(shown) +
               ")";
    }
    return {};
}

ImportedPicture mapColours(const DecodedPng& png, const Transparency& transparent, const ImportChoices& choices) {
    ImportedPicture imported;
    ColourMatcher& matcher = *choices.matcher;
    imported.palette = matcher.palette;
    if (choices.exact) {
        imported.failure = missingColour(png, transparent, matcher);
        if (!imported.failure.empty()) return imported;
    }
    imported.picture = blankPicture(png.width, png.height);
    for (std::size_t i = 0; i < imported.picture.cells.size(); ++i)
        if (!transparent.pixels[i])
            imported.picture.cells[i] = static_cast<std::uint8_t>(matchColour(matcher, colourAt(png, i)));
    return imported;
}

}  // namespace

ColourMatcher::ColourMatcher(const PaletteTable& table) : palette(table), nearest(coloursIn6Bits, -1) {}

int matchColour(ColourMatcher& matcher, const Rgb8& colour) {
    std::int16_t& known = matcher.nearest[colourKey(colour)];
    if (known < 0)
        known = static_cast<std::int16_t>(nearestOpaqueEntry(matcher.palette, narrowComponent(colour[0]),
                                                             narrowComponent(colour[1]), narrowComponent(colour[2])));
    return known;
}

ImportedPicture importPng(const DecodedPng& png, const ImportChoices& choices) {
    if (png.width < 1 || png.height < 1 || png.width > largestSide || png.height > largestSide)
        return {{},
                {},
                "the picture is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                    " pixels; the editor's pictures are 1 to " + std::to_string(largestSide) + " a side",
                0,
                {}};
    Transparency transparent = transparencyOf(png, choices.alphaThreshold);
    if (png.indexed && !choices.paletteChosen && !choices.exact)
        return keepIndices(png, transparent, choices.opaqueZero);
    return mapColours(png, transparent, choices);
}

std::string opaqueZeroMessage(std::size_t pixels) {
    return pixelsText(pixels) + (pixels == 1 ? " uses" : " use") +
           " index 0, which the PNG shows opaque, but colour 0 is the editor's empty cell";
}
