// SPDX-License-Identifier: MIT
// The editor's palette table and colour registers, and PAL files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette_table.h"

// Loads the default palette for an empty name, else the PAL file of that name, into the table
// and the colour registers. A JASC-PAL or GPL text palette is read as text, its colours taken to
// 6 bits and the entries it lacks from the default palette. Returns the failure's message, empty
// on success ("Filen er ikke en gyldig palette" for a text palette that cannot be read); a failed
// load leaves the palette as it was.
std::string loadPalette(std::string_view name);
// Loads the PAL file at an operating-system path, as a chooser gives it, the same way.
std::string loadPaletteAt(const std::string& path);
// Takes the first 768 bytes of a file's contents into the table and the registers; bytes the
// file lacks count as 0.
void readPaletteBlock(std::span<const std::uint8_t> bytes);
// Appends the table's 768 bytes to a file's contents.
void writePaletteBlock(std::vector<std::uint8_t>& file);
// Writes the table to a PAL file; a longer old file keeps its bytes after the 768th. Returns the
// failure's message, empty on success.
std::string savePaletteFile(std::string_view name);
