// SPDX-License-Identifier: MIT
// Palette files the converter reads and writes: the editor's 768-byte PAL of 6-bit components,
// JASC-PAL and GIMP GPL text palettes, hex palettes (one RRGGBB a line), and the 768-byte (or
// 772-byte) 8-bit ACT.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette_table.h"
#include "core/texts.h"

enum class PaletteFormat { pal, jasc, gpl, hex, act };

// What reading a palette file gave.
struct PaletteFile {
    PaletteFormat format = PaletteFormat::pal;
    std::vector<Rgb8> colours;  // 8-bit colours in index order, 1..256 of them
    // The colours as the editor's table: for a PAL file its bytes as read, for the others the
    // colours in 6 bits, with the entries a shorter palette lacks from the default palette.
    PaletteTable table{};
    std::optional<Wording> failure;  // none on success
    std::vector<Wording> notes;      // things worth telling that are no error
    // What a GPL palette says of itself, kept when it is written as GPL again: its Name:, its
    // Columns: and the name after each colour (empty where it has none).
    std::string title;
    int columns = 0;
    std::vector<std::string> colourNames;
};

// The format's name for messages ("PAL", "JASC-PAL", "GPL", "hex", "ACT").
std::string_view paletteFormatName(PaletteFormat format);

// How to read palettes beyond what their contents say.
struct PaletteReading {
    bool asAct = false;  // an ambiguous 768-byte file is ACT, not PAL
    int first = 0;       // take only the first colours of a text or ACT palette (0: all, at most 256)
};

// Reads a palette file of any of the five formats, told apart by their contents first (a text
// palette's first line, after a byte-order mark; lines of hex colours), then by the name's
// extension and the size. A 768-byte file is the editor's PAL unless its extension is .act or
// asAct is set. A text palette of more than 256 colours is refused unless first is given.
// A name ending in .pal is read as the editor reads it: a JASC-PAL or GPL palette by its first
// line, of which the first 256 colours are taken, and anything else as a PAL (or, with asAct,
// as an ACT).
PaletteFile readPaletteFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                            const PaletteReading& reading);

// The most of a text palette file read: far more than 256 colours with long names take.
inline constexpr std::size_t largestTextPaletteFile = 1024 * 1024;

// Whether a file is a JASC-PAL or GPL text palette by its first line, after a byte-order mark.
bool isTextPalette(std::span<const std::uint8_t> bytes);

// The palette of the editor's table: its 256 entries as the window shows them.
PaletteFile paletteOfTable(const PaletteTable& table);

// The format a palette is written in: the one named (pal, jasc, gpl, hex, act), else the one the
// output's extension gives (.pal, .gpl, .hex, .act, .jasc, .psppalette); nothing when neither
// tells.
std::optional<PaletteFormat> outputPaletteFormat(std::string_view fileName, std::string_view named);

// The bytes of a palette file in a format; the name goes into a GPL palette's header.
std::vector<std::uint8_t> writePaletteFile(const PaletteFile& palette, PaletteFormat format, std::string_view name);

// Whether a palette table holds values above 63.
bool holdsHighValues(const PaletteTable& table);

// The lower-case extension of a file name, with its dot, or the empty text.
std::string lowerExtension(std::string_view fileName);
