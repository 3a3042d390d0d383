// SPDX-License-Identifier: MIT
// Bringing a PNG picture into the editor's colour indices and palette, by one set of rules for
// every reader of PNGs: no pixel the PNG shows opaque ever becomes colour 0, the empty cell. And
// the one way a picture goes out as a PNG, for the editor's save and the converter alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "core/png_codec.h"

// The entries of a palette nearest to colours, remembered for each 6-bit colour asked, so that a
// batch of pictures maps each colour once.
struct ColourMatcher {
    explicit ColourMatcher(const PaletteTable& table);

    PaletteTable palette;
    std::vector<std::int16_t> nearest;  // by 6-bit colour: the entry found, -1 before it is asked
};

// The entry an opaque colour maps to: the nearest of entries 1..255 in squared distance, the
// lowest index of a tie, however far. Entry 0 is the empty cell.
int matchColour(ColourMatcher& matcher, const Rgb8& colour);

// What becomes of the pixels of an indexed PNG's index 0 when that entry is opaque and no
// transparent entry can trade places with it.
enum class OpaqueZero {
    refuse,  // the picture is refused, with the count of those pixels (opaqueZeroMessage)
    remap,   // index 0 trades places with an entry no pixel uses, its colour and all
    empty,   // they become colour 0, the empty cell, as the indices say
};

// How a PNG's colours become indices.
struct ImportChoices {
    bool paletteChosen = false;        // map every picture to the matcher's palette, not only true colour
    bool exact = false;                // refuse a colour the palette does not hold exactly
    int alphaThreshold = 128;          // a pixel of lower alpha is transparent: colour 0
    ColourMatcher* matcher = nullptr;  // the palette pictures are mapped to
    OpaqueZero opaqueZero = OpaqueZero::refuse;
};

// The picture and the palette that goes with it, or why the PNG cannot be brought in.
struct ImportedPicture {
    PictureCells picture;
    PaletteTable palette{};
    std::optional<Wording> failure;
    std::size_t opaqueZeroPixels = 0;  // refused for them: the pixels of an opaque index 0
    std::vector<Wording> notes;        // what was done that the PNG did not say
};

// Transparent pixels become index 0. An indexed PNG keeps its indices and brings its palette in
// 6 bits, unless a palette is chosen or exact colours are asked for; when its entry 0 is opaque
// but another is transparent, the two entries trade places, so that 0 stays the empty cell, and
// when no entry is transparent the choice decides. The other pictures take for each opaque pixel
// the entry matchColour gives.
ImportedPicture importPng(const DecodedPng& png, const ImportChoices& choices);

// Why a picture whose opaque index 0 the choices refuse is not brought in, for the count of its
// pixels of that index.
Wording opaqueZeroMessage(std::size_t pixels);

// The different colours of a picture's opaque pixels (those of an alpha of at least the
// threshold): how many colours a mapping to a palette maps.
std::size_t opaqueColourCount(const DecodedPng& png, int alphaThreshold);

// A picture as an indexed PNG: its cells as indices and the palette's 256 entries widened to 8
// bits, with entry 0 transparent when asked, as other programs see the empty cell. Read back by
// importPng, such a PNG gives the same cells and, for values 0..63, the same palette.
IndexedPng pngOfPicture(const PictureCells& picture, const PaletteTable& palette, bool zeroTransparent);
