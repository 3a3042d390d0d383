// The header words of block images.
#include "core/block_image.h"

int blockWidth(std::span<const std::uint8_t> block) { return (block[0] | block[1] << 8) / 8; }

int blockHeight(std::span<const std::uint8_t> block) { return static_cast<std::int16_t>(block[2] | block[3] << 8); }
