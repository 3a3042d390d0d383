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

Wording pixelsText(std::size_t count) { return countWording(count, TextKey::onePixel, TextKey::manyPixels); }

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
        imported.notes.push_back({TextKey::allEntriesUsed,
                                  {{"pixels", pixelsText(use.opaqueZero)}, {"entry", std::to_string(zeroBecomes)}}});
    } else if (swapWith > 0) {
        for (int c = 0; c < 3; ++c) std::swap(imported.palette[c], imported.palette[3 * swapWith + c]);
        if (use.lowestTransparent == 0)
            imported.notes.push_back(
                {TextKey::zeroDrawnIn, {{"pixels", pixelsText(use.opaqueZero)}, {"entry", std::to_string(swapWith)}}});
    }
    for (std::size_t i = 0; i < png.indices.size(); ++i) {
        std::uint8_t index = png.indices[i];
        imported.picture.cells[i] = transparent.pixels[i] ? 0
                                    : index == 0          ? static_cast<std::uint8_t>(zeroBecomes)
                                                          : index;
    }
    return imported;
}

// The different colours of the opaque pixels.
std::set<Rgb8> opaqueColours(const DecodedPng& png, const Transparency& transparent) {
    std::set<Rgb8> colours;
    for (std::size_t i = 0; i < transparent.pixels.size(); ++i)
        if (!transparent.pixels[i]) colours.insert(colourAt(png, i));
    return colours;
}

// With exact colours, the first colour the palette lacks, described for the message.
std::optional<Wording> missingColour(const DecodedPng& png, const Transparency& transparent, ColourMatcher& matcher) {
    std::set<Rgb8> colours = opaqueColours(png, transparent);
    if (colours.size() > 255)
        return Wording{TextKey::tooManyColoursForExact, {{"count", std::to_string(colours.size())}}};
    for (std::size_t i = 0; i < transparent.pixels.size(); ++i) {
        if (transparent.pixels[i]) continue;
        Rgb8 c = colourAt(png, i);
        int index = matchColour(matcher, c);
        Rgb8 shown = entryColour(matcher.palette, index);
        if (shown == c) continue;
        int x = static_cast<int>(i % png.width), y = static_cast<int>(i / png.width);
        std::vector<TextValue> where = {{"colour", colourText(c)}, {"x", std::to_string(x)}, {"y", std::to_string(y)}};
        if (entryColour(matcher.palette, 0) == c) return Wording{TextKey::colourOnlyInZero, where};
        where.insert(where.end(), {{"index", std::to_string(index)}, {"nearest", colourText(shown)}});
        return Wording{TextKey::colourNotInPalette, where};
    }
    return std::nullopt;
}

ImportedPicture mapColours(const DecodedPng& png, const Transparency& transparent, const ImportChoices& choices) {
    ImportedPicture imported;
    ColourMatcher& matcher = *choices.matcher;
    imported.palette = matcher.palette;
    if (choices.exact) {
        imported.failure = missingColour(png, transparent, matcher);
        if (imported.failure) return imported;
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
                Wording{TextKey::pngNotEditorsSize,
                        {{"width", std::to_string(png.width)},
                         {"height", std::to_string(png.height)},
                         {"most", std::to_string(largestSide)}}},
                0,
                {}};
    Transparency transparent = transparencyOf(png, choices.alphaThreshold);
    if (png.indexed && !choices.paletteChosen && !choices.exact)
        return keepIndices(png, transparent, choices.opaqueZero);
    return mapColours(png, transparent, choices);
}

Wording opaqueZeroMessage(std::size_t pixels) {
    return {pixels == 1 ? TextKey::opaqueZeroOne : TextKey::opaqueZeroMany, {{"count", std::to_string(pixels)}}};
}

std::size_t opaqueColourCount(const DecodedPng& png, int alphaThreshold) {
    return opaqueColours(png, transparencyOf(png, alphaThreshold)).size();
}

IndexedPng pngOfPicture(const PictureCells& picture, const PaletteTable& palette, bool zeroTransparent) {
    IndexedPng png{picture.width, picture.height, picture.cells, {}, {}};
    for (int i = 0; i < 256; ++i) png.palette.push_back(entryColour(palette, i));
    if (zeroTransparent) png.alphas = {0};
    return png;
}
