// SPDX-License-Identifier: MIT
// The kinds of file the editor and the converter know, one row each.
#include "core/file_kinds.h"

#include <array>

#include "core/palette_files.h"
#include "core/picture_formats.h"
#include "core/png_codec.h"

namespace {

bool pngBytes(std::string_view, std::span<const std::uint8_t> start, long) { return looksLikePng(start); }

// A .bsv file whose header is refused here is not lost: rowOfFile goes on to the screen image row,
// which has the same extension.
bool bsvTheEditorOpens(std::string_view, std::span<const std::uint8_t> start, long length) {
    return !bsvRefusal(readBsvHeader(start, length)).refused();
}

bool screenImageBytes(std::string_view, std::span<const std::uint8_t> start, long) { return isScreenImage(start); }

// A BIN layout with a picture size the editor takes and nothing before or after it.
bool binOfItsSize(std::string_view, std::span<const std::uint8_t> start, long length) {
    // The length is that of the whole file, which may be more than the bytes in start. A picture
    // of 100 cells needs exactly 768 + 4 + 100 = 872 bytes.
    BinContents bin = readBinFile(start);
    return !bin.refusal.refused() && length == static_cast<long>(768 + 4 + bin.picture.cells.size());
}

// These extensions belong to no row, so rowOfFile brings such names here by the contents pass,
// after the PNG, BSV, screen image and BIN tests have failed. Here the name alone settles it, even
// if the contents cannot be read as a palette.
bool paletteContents(std::string_view name, std::span<const std::uint8_t> start, long length) {
    std::string extension = lowerExtension(name);
    if (extension == ".act" || extension == ".gpl" || extension == ".jasc" || extension == ".psppalette") return true;
    // Other names need a full parse, which says nothing about a file of which only the beginning
    // is at hand; such a file is not claimed.
    return length == static_cast<long>(start.size()) && !readPaletteFile(name, start, {}).failure;
}

constexpr std::size_t screenImageMostRead = 7 + screenImageWidth * screenImageHeight;

// The rows, their contents tests in the order they are tried; the last, unknown, is what no other
// row claims.
const std::array<FileKindRow, 7> rows = {{
    {FileKind::png, ".png", EditorUse::opensPicture, Drawing::none, 0, pngBytes, pngVerdict},
    {FileKind::bsvPicture, ".bsv", EditorUse::opensPicture, Drawing::inPaletteBeside, bsvLargestFile, bsvTheEditorOpens,
     bsvVerdict},
    {FileKind::screenImage, ".bsv", EditorUse::showsSplash, Drawing::inPaletteBeside, screenImageMostRead,
     screenImageBytes, screenImageVerdict},
    {FileKind::binPicture, ".bin", EditorUse::opensPicture, Drawing::inOwnPalette, binLargestFile, binOfItsSize,
     binVerdict},
    {FileKind::mask, ".msk", EditorUse::writesOnly, Drawing::blackAndWhite, binLargestFile, nullptr, maskVerdict},
    {FileKind::palette, ".pal", EditorUse::loadsPalette, Drawing::swatch, largestTextPaletteFile, paletteContents,
     paletteVerdict},
    {FileKind::unknown, "", EditorUse::none, Drawing::none, 0, nullptr, unknownVerdict},
}};

}  // namespace

const FileKindRow& kindRow(FileKind kind) {
    for (const FileKindRow& row : rows)
        if (row.kind == kind) return row;
    // Each kind has a row, so this is reached only by a value outside the enumeration.
    return rows.back();
}

// Contents play no part here, so a .bsv name gives the BSV picture row even when the file is a
// screen image.
const FileKindRow& rowByName(std::string_view name) {
    std::string extension = lowerExtension(name);
    for (const FileKindRow& row : rows)
        if (!extension.empty() && row.extension == extension) return row;
    return rows.back();
}

const FileKindRow& rowOfFile(std::string_view name, std::span<const std::uint8_t> start, long length) {
    std::string extension = lowerExtension(name);
    const FileKindRow* byName = nullptr;
    for (const FileKindRow& row : rows) {
        // The unknown row's extension is empty too. Without the first test a name with no
        // extension would match that row, and the contents would never be tried.
        if (extension.empty() || row.extension != extension) continue;
        if (row.looksLike && row.looksLike(name, start, length)) return row;
        if (!byName) byName = &row;
    }
    // A known extension is not overruled by the contents: PNG bytes in a file named .bin stay a
    // BIN, and its verdict tells what is wrong. A mask always comes this way, as its row has no
    // contents test.
    if (byName) return *byName;
    for (const FileKindRow& row : rows)
        if (row.looksLike && row.looksLike(name, start, length)) return row;
    return rows.back();
}

FileVerdict verdictOf(const FileKindRow& row, std::string_view name, std::span<const std::uint8_t> start, long length,
                      const ReadingChoices& choices) {
    // Only the bytes are cut; the length passes on whole, so a verdict can still tell how much the
    // file holds beyond what was read.
    if (row.mostRead > 0 && start.size() > row.mostRead) start = start.first(row.mostRead);
    return row.verdict(name, start, length, choices);
}

std::string paletteNameBeside(std::string_view pictureName) {
    // Four characters, not bytes: the name is UTF-8, and the editor counts characters of its
    // one-byte code page.
    std::size_t end = pictureName.size();
    // "cave.bsv" gives "cave.PAL", but "cave.jpeg" gives "cave..PAL", because four characters go
    // whatever they are. A name of four characters or fewer leaves just ".PAL".
    for (int taken = 0; taken < 4 && end > 0; ++taken) {
        // One step takes one whole character: back at least a byte, then on over continuation
        // bytes (10xxxxxx) to the lead byte.
        do --end;
        while (end > 0 && (static_cast<unsigned char>(pictureName[end]) & 0xC0) == 0x80);
    }
    return std::string(pictureName.substr(0, end)) + ".PAL";
}
