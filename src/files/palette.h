// The palette table, the built-in default palette and PAL files.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

// The built-in palette, red, green and blue of entries 0..255.
extern const std::array<std::uint8_t, 768> defaultPalette;

// Loads the default palette for an empty name, else the PAL file of that name, into the table
// and the colour registers.
void loadPalette(std::string_view name);
// Reads the next 768 bytes of an open file into the table and the registers; missing bytes are 0.
void readPaletteBlock(std::FILE* file);
// Writes the table's 768 bytes at the file's current position.
void writePaletteBlock(std::FILE* file);
// Writes the table to a PAL file; a longer old file keeps its bytes after the 768th.
void savePaletteFile(std::string_view name);
// Writes every table entry to its colour register.
void applyPalette();
