// SPDX-License-Identifier: MIT
// The picture the converter draws of an input file: what the editor shows of it, as an indexed
// PNG, read through the file's row of the file kinds and its verdict.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/output_files.h"
#include "core/palette_files.h"
#include "core/palette_table.h"
#include "core/png_codec.h"

// How to make a PNG of a file.
struct PngChoices {
    const PaletteTable* palette = nullptr;  // shows pictures in this palette instead of their own
    int scale = 1;                          // whole enlargement factor
    PaletteReading reading;                 // how palette files are read
    bool transparentZero = true;            // pictures and masks show colour 0 as transparent
};

// The PNG picture a file shows, or why it cannot be made.
struct PictureForPng {
    IndexedPng png;
    std::vector<Wording> notes;
    std::optional<Wording> failure;
    bool swatch = false;  // a palette's swatch, named apart from the picture of the same name
};
// The file's bytes as readInput gives them, only its start for a file longer than it reads; the
// palette beside a picture is read as one of the run's inputs.
PictureForPng pictureOfFile(const std::string& path, const FileBytes& file, const PngChoices& choices, RunFiles& run);

// The largest side of a PNG the converter writes, scaled or not.
inline constexpr int largestPngSide = 8192;

// The picture enlarged by a whole factor, each pixel a square of factor × factor pixels.
IndexedPng scaledPng(const IndexedPng& picture, int factor);
