// SPDX-License-Identifier: MIT
// Palette tables: 256 colours of 6-bit red, green and blue, the built-in default palette, the
// nearest colour of a palette, and components between 6 and 8 bits.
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

// The entry of a palette nearest to an opaque colour: the nearest of entries 1..255 in squared
// distance, the lowest index of a tie, however far. Entry 0 is the empty cell.
int nearestOpaqueEntry(const PaletteTable& palette, int red, int green, int blue);

// For each entry of one palette, the entry of another that shows it: the same index where the
// two palettes are alike, else nearestOpaqueEntry of its colour; 0 stays 0, the empty cell. A
// picture of one palette is shown in the other's colours through it.
std::array<std::uint8_t, 256> entriesShownIn(const PaletteTable& from, const PaletteTable& to);

// A colour of 8-bit red, green and blue, as other programs' files hold it.
using Rgb8 = std::array<std::uint8_t, 3>;

// An 8-bit component as the screen's 6-bit registers hold it, and a 6-bit register value as the
// window shows it (only its low 6 bits count): 63 becomes 255, 42 becomes 170, 21 becomes 85.
inline std::uint8_t narrowComponent(std::uint8_t v) { return static_cast<std::uint8_t>(v >> 2); }
inline std::uint8_t widenComponent(std::uint8_t v) {
    v &= 0x3F;
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}
