// Palette tables: 256 colours of 6-bit red, green and blue, the built-in default palette and the
// nearest colour of a palette.
#pragma once

#include <array>
#include <cstdint>

// 256 entries of red, green and blue, each byte 3i, 3i + 1, 3i + 2, each 0..63.
using PaletteTable = std::array<std::uint8_t, 768>;

// The built-in palette, red, green and blue of entries 0..255.
extern const PaletteTable defaultPalette;

// The index of a palette nearest to a colour: the lowest index of the least squared distance, or
// 0 when every entry lies 1000 or more away. The soften filter and the converter both map
// colours by it.
int nearestColourIn(const PaletteTable& palette, int red, int green, int blue);
