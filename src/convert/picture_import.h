// SPDX-License-Identifier: MIT
// Bringing a PNG picture into the editor's colour indices and palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "core/png_codec.h"

// The entries of a palette nearest to colours, remembered for each 6-bit colour asked, so that a
// batch of pictures maps each colour once.
struct ColourMatcher {
    explicit ColourMatcher(const PaletteTable& table);

    PaletteTable palette;
    std::vector<std::int16_t> wholePalette;  // by the editor's rule over entries 0..255
    std::vector<std::int16_t> opaqueOnly;    // the nearest of entries 1..255
};

// The entry a colour maps to. Over the whole palette it is the editor's nearest-colour rule,
// with 0 for a colour 1000 or more away from every entry. With entry 0 kept for the empty cell,
// it is the nearest of entries 1..255, however far: an opaque pixel never becomes empty.
int matchColour(ColourMatcher& matcher, const Rgb8& colour, bool keepZeroEmpty);

// How a PNG's colours become indices.
struct ImportChoices {
    bool paletteChosen = false;        // map every picture to the matcher's palette, not only true colour
    bool exact = false;                // refuse a colour the palette does not hold exactly
    int alphaThreshold = 128;          // a pixel of lower alpha is transparent: colour 0
    ColourMatcher* matcher = nullptr;  // the palette pictures are mapped to
};

// The picture and the palette that goes with it, or why the PNG cannot be brought in.
struct ImportedPicture {
    PictureCells picture;
    PaletteTable palette{};
    std::string failure;
};

// Transparent pixels become index 0. An indexed PNG keeps its indices and brings its palette in
// 6 bits, unless a palette is chosen or exact colours are asked for; when its entry 0 is opaque
// but another is transparent, the two entries trade places, so that 0 stays the empty cell. The
// other pictures take for each pixel the entry matchColour gives, among 1..255 when the picture
// has any transparent pixel.
ImportedPicture importPng(const DecodedPng& png, const ImportChoices& choices);
