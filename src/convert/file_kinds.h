// SPDX-License-Identifier: MIT
// What the converter makes of an input file: which of the editor's files it is, what the editor
// would do with it, and the picture it shows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette_files.h"
#include "core/palette_table.h"
#include "core/png_codec.h"

enum class FileKind { bsvPicture, binPicture, mask, palette, screenImage, png, unknown };

// The kind of a file: the editor's own extensions (.BSV, .BIN, .MSK, .PAL) decide first, as they
// do in the editor; other names are told by their contents.
FileKind kindOf(std::string_view fileName, std::span<const std::uint8_t> bytes);

// One line about a file for the info command, and whether the editor would open it.
struct FileReport {
    std::string text;
    bool editorOpens = false;
};
struct DescribeChoices {
    PaletteReading reading;
    int alphaThreshold = 128;  // a PNG's pixels of lower alpha are the ones from-png makes empty
};
FileReport describeFile(const std::string& path, std::span<const std::uint8_t> bytes, const DescribeChoices& choices);

// The name of a picture's palette file as the editor forms it: the picture's file name without
// its last four characters (its extension), then ".PAL".
std::string paletteNameBeside(const std::string& pictureFileName);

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
    std::vector<std::string> notes;
    std::string failure;
    bool swatch = false;  // a palette's swatch, named apart from the picture of the same name
};
PictureForPng pictureOfFile(const std::string& path, std::span<const std::uint8_t> bytes, const PngChoices& choices);

// The largest side of a PNG the converter writes, scaled or not.
inline constexpr int largestPngSide = 8192;

// The picture enlarged by a whole factor, each pixel a square of factor × factor pixels.
IndexedPng scaledPng(const IndexedPng& picture, int factor);
