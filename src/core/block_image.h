// SPDX-License-Identifier: MIT
// Block images: the unit of every screen save and restore, of icons and of BSV pictures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A captured screen rectangle: the width × 8 and the height as 16-bit little-endian words, then
// the pixels row by row.
using BlockImage = std::vector<std::uint8_t>;

// The width and height a block's header words give.
int blockWidth(std::span<const std::uint8_t> block);
int blockHeight(std::span<const std::uint8_t> block);

// Sizes a block for width × height pixels and writes its header words; the pixels are left to
// the caller.
void sizeBlock(BlockImage& block, int width, int height);
