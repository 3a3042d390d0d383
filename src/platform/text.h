// SPDX-License-Identifier: MIT
// The program's own 6 × 8 bitmap font and the text renderer on the graphics screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Six column bytes for each of the codes 33..172, in code order; bit r of a byte is row r.
using FontTable = std::array<std::uint8_t, 840>;

// The built-in glyphs.
extern const FontTable builtInFont;

// Copies the built-in glyphs into the renderer's font table; until then texts draw nothing.
void loadFont();

// Draws a code page 865 text with its left edge at x (-1 centres it on the screen) and its top
// at y, in a colour (-1 for the green gradient), at a scale, with a one-pixel shadow in colour 0
// unless shadow is 0, then waits up to seconds for a key. Discards waiting keys first.
void drawText(std::string_view text, int x, int y, int colour, int scale, int shadow, float seconds);
