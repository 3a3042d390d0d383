// SPDX-License-Identifier: MIT
// PNG pictures in memory, the project's one PNG codec: indexed PNGs written from colour indices
// and a palette, and PNGs of any colour type read into indices (when indexed) and 8-bit red,
// green, blue and alpha. The converter and the headless back end's golden images both use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/palette_table.h"
#include "core/texts.h"

// An indexed picture with 8-bit palette colours, in index order.
struct IndexedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height indices, rows from the top
    std::vector<Rgb8> palette;         // 1..256 colours
    std::vector<std::uint8_t> alphas;  // the alphas of the first entries (tRNS); none: all opaque
};

// The bytes of an 8-bit indexed PNG file of the picture.
std::vector<std::uint8_t> encodePng(const IndexedPng& picture);

// What reading a PNG file gave.
struct DecodedPng {
    int width = 0;  // also set when the picture was refused for its size
    int height = 0;
    bool indexed = false;
    std::vector<std::uint8_t> indices;  // indexed pictures: one index a pixel
    std::vector<Rgb8> palette;          // indexed pictures: the PNG's own palette
    std::vector<std::uint8_t> rgba;     // every picture: red, green, blue, alpha of each pixel
    std::optional<Wording> failure;     // none on success
};

// Whether the bytes begin with the PNG signature.
bool looksLikePng(std::span<const std::uint8_t> bytes);

// Reads a PNG file of at most largestSide pixels a side; a larger one is refused before its
// pixels are unpacked.
DecodedPng decodePng(std::span<const std::uint8_t> bytes, int largestSide);
