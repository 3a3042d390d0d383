// Bringing a PNG picture into the editor's colour indices and palette.
#pragma once

#include <string>

#include "convert/png_io.h"
#include "core/palette_table.h"
#include "core/picture_formats.h"

// How a PNG's colours become indices.
struct ImportChoices {
    const PaletteTable* palette = nullptr;  // map every picture to this palette (else the default)
    bool exact = false;                     // refuse a colour the palette does not hold exactly
};

// The picture and the palette that goes with it, or why the PNG cannot be brought in.
struct ImportedPicture {
    PictureCells picture;
    PaletteTable palette{};
    std::string failure;
};

// An indexed PNG keeps its indices and brings its palette in 6 bits, unless a palette is chosen
// or exact colours are asked for; then, as every true-colour PNG, each pixel takes the index the
// editor's nearest-colour rule gives. Fully transparent pixels become index 0.
ImportedPicture importPng(const DecodedPng& png, const ImportChoices& choices);
