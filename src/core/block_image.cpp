// SPDX-License-Identifier: MIT
// The header words of block images.
#include "core/block_image.h"

// The stored word is eight times the width: bytes 0x80, 0x00 give 128 / 8 = 16. The block must
// hold its header, since no length is checked.
int blockWidth(std::span<const std::uint8_t> block) { return (block[0] | block[1] << 8) / 8; }

// Read as signed: 0xFFFF gives -1.
int blockHeight(std::span<const std::uint8_t> block) { return static_cast<std::int16_t>(block[2] | block[3] << 8); }

void sizeBlock(BlockImage& block, int width, int height) {
    block.resize(4 + static_cast<std::size_t>(width) * height);
    block[0] = static_cast<std::uint8_t>(width * 8);
    block[1] = static_cast<std::uint8_t>((width * 8) >> 8);
    block[2] = static_cast<std::uint8_t>(height);
    block[3] = static_cast<std::uint8_t>(height >> 8);
}
