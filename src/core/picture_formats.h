// SPDX-License-Identifier: MIT
// The bytes of BSV, BIN and MSK pictures, PAL palettes and screen memory images, apart from any
// screen or file access: the editor's file commands and the converter both read and write
// through these, so the two can never disagree about a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/palette_table.h"
#include "core/texts.h"

// Where a BSV block is recorded to have come from; nothing reads it back.
inline constexpr std::uint32_t blockAddress = 0xA0000000;

// Pictures of the editor's files have sides of this many cells at most.
inline constexpr int largestSide = 100;

// A picture as colour indices, rows from the top, each row from the left.
struct PictureCells {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // width × height

    std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

// A picture of the given size with every cell 0.
PictureCells blankPicture(int width, int height);

// Why the editor refuses a file: the two lines of its message box, put into words by the caller;
// no message when it takes the file.
struct Refusal {
    std::optional<Wording> message;
    std::optional<Wording> detail;

    bool refused() const { return message.has_value(); }
};

// --- PAL palettes

// The table a PAL file gives: its first 768 bytes as read, whatever their size, with the bytes a
// short file lacks counting as 0.
PaletteTable paletteFromBytes(std::span<const std::uint8_t> file);

// --- BIN pictures and MSK masks

// The most of a BIN file the open reads: the palette, the size and the cells of the largest picture.
inline constexpr std::size_t binLargestFile = 768 + 4 + largestSide * largestSide;

// The BIN file of a picture: the palette, the words W and H, then one byte a cell.
std::vector<std::uint8_t> binFileBytes(const PaletteTable& palette, const PictureCells& picture);
// The MSK file of a picture: the BIN layout with 0 for a painted cell and 255 for an empty one.
std::vector<std::uint8_t> maskFileBytes(const PaletteTable& palette, const PictureCells& picture);

// What the BIN open makes of a file. The palette is taken whether or not the size is accepted.
struct BinContents {
    PaletteTable palette{};
    int width = 0;  // the size words, signed
    int height = 0;
    Refusal refusal;               // a size outside 1..100
    PictureCells picture;          // when the size is accepted
    std::size_t missingBytes = 0;  // bytes the file lacks for its size, read as 0
};
BinContents readBinFile(std::span<const std::uint8_t> file);

// --- BSV pictures

// The BSV file of a block image (the words W × 8 and H, then the pixels row by row).
std::vector<std::uint8_t> bsvFileBytes(std::span<const std::uint8_t> block);
// The block image of a picture.
std::vector<std::uint8_t> blockOf(const PictureCells& picture);

// A BSV file's bytes up to the end of its size words, and the most of a BSV file any reader
// reads: the header and the block of the largest picture.
inline constexpr std::size_t bsvHeaderSize = 7 + 4;
inline constexpr std::size_t bsvLargestFile = bsvHeaderSize + largestSide * largestSide;

// The size words of a BSV picture and the file's length, as the open and the preview read them.
struct BsvHeader {
    int width = 0;
    int height = 0;
    long fileLength = 0;
    // Whether the memory image's length field fits the file and the block it should hold.
    bool dataComplete = false;
};
BsvHeader readBsvHeader(std::span<const std::uint8_t> file);
// The same from the start of a file (its first bytes, at least the header when it has one) and
// the whole file's length.
BsvHeader readBsvHeader(std::span<const std::uint8_t> start, long fileLength);

// The open's first check: a side outside 1..100 is "Billedet er for stort!".
Refusal bsvSizeRefusal(const BsvHeader& header);
// Both of the open's checks: the size, then a length other than W × H + 11 or a memory image
// that promises more than the file or the block holds.
Refusal bsvRefusal(const BsvHeader& header);
// The open's message for a file that fails its second check: "Filen er ikke en gyldig BSV fil".
Refusal invalidBsvFile(const BsvHeader& header);

// Whether the chooser's preview shows the picture and offers the file: sides 1..100, a length
// at most 4 bytes over W × H + 11 and a memory image that fits.
bool bsvPreviewShows(const BsvHeader& header);
// What the preview says instead: "Ugyldig fil!" for a length other than W × H + 11 or a memory
// image that promises more than the file holds, else "For stort!".
TextKey bsvPreviewMessage(const BsvHeader& header);

// The picture of a BSV file the open accepts, cell for cell as the open shows it; no cells for
// a file it refuses.
PictureCells bsvPicture(std::span<const std::uint8_t> file);

// --- Screen memory images (the splash)

inline constexpr int screenImageWidth = 320;
inline constexpr int screenImageHeight = 200;

// Whether a file is a memory image of whole screen rows (at most a full screen) that fits in the
// file, the shape of the splash picture.
bool isScreenImage(std::span<const std::uint8_t> file);
// The 320 × 200 screen a screen memory image fills from its top-left pixel; the rows it lacks
// stay 0.
PictureCells screenImagePicture(std::span<const std::uint8_t> file);
