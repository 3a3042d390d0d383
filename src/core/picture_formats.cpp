// SPDX-License-Identifier: MIT
// The bytes of BSV, BIN and MSK pictures, PAL palettes and screen memory images.
#include "core/picture_formats.h"

#include <algorithm>

#include "core/block_image.h"
#include "core/memory_image_format.h"
#include "core/numbers.h"

namespace {

constexpr std::size_t binHeaderSize = 768 + 4;

void appendWord(std::vector<std::uint8_t>& file, int word) {
    file.push_back(static_cast<std::uint8_t>(word));
    file.push_back(static_cast<std::uint8_t>(word >> 8));
}

int signedWordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    auto byteAt = [&](std::size_t i) -> int { return i < bytes.size() ? bytes[i] : 0; };
    return static_cast<std::int16_t>(byteAt(at) | byteAt(at + 1) << 8);
}

bool sideFits(int side) { return side >= 1 && side <= largestSide; }

// The palette, the size and one byte a cell, each byte made from the cell by a rule.
template <typename CellByte>
std::vector<std::uint8_t> binLayout(const PaletteTable& palette, const PictureCells& picture, CellByte cellByte) {
    std::vector<std::uint8_t> file(palette.begin(), palette.end());
    appendWord(file, picture.width);
    appendWord(file, picture.height);
    for (std::uint8_t cell : picture.cells) file.push_back(cellByte(cell));
    return file;
}

}  // namespace

PictureCells blankPicture(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
}

PaletteTable paletteFromBytes(std::span<const std::uint8_t> file) {
    PaletteTable table{};
    std::copy_n(file.begin(), std::min(file.size(), table.size()), table.begin());
    return table;
}

std::vector<std::uint8_t> binFileBytes(const PaletteTable& palette, const PictureCells& picture) {
    return binLayout(palette, picture, [](std::uint8_t cell) { return cell; });
}

std::vector<std::uint8_t> maskFileBytes(const PaletteTable& palette, const PictureCells& picture) {
    return binLayout(palette, picture, [](std::uint8_t cell) -> std::uint8_t { return cell != 0 ? 0 : 255; });
}

BinContents readBinFile(std::span<const std::uint8_t> file) {
    BinContents contents;
    contents.palette = paletteFromBytes(file);
    contents.width = signedWordAt(file, 768);
    contents.height = signedWordAt(file, 770);
    // A side of 0 or less can hold no picture; it is refused like one that is too large.
    if (!sideFits(contents.width) || !sideFits(contents.height)) {
        contents.refusal = {Wording{TextKey::binTooLarge, {}}, std::nullopt};
        contents.missingBytes = file.size() < binHeaderSize ? binHeaderSize - file.size() : 0;
        return contents;
    }
    contents.picture = blankPicture(contents.width, contents.height);
    std::size_t wanted = binHeaderSize + contents.picture.cells.size();
    std::size_t present = std::min(file.size(), wanted);
    if (present > binHeaderSize)
        std::copy(file.begin() + binHeaderSize, file.begin() + static_cast<long>(present),
                  contents.picture.cells.begin());
    contents.missingBytes = wanted - present;
    return contents;
}

std::vector<std::uint8_t> bsvFileBytes(std::span<const std::uint8_t> block) {
    return memoryImageBytes(block, blockAddress);
}

std::vector<std::uint8_t> blockOf(const PictureCells& picture) {
    BlockImage block;
    sizeBlock(block, picture.width, picture.height);
    std::copy(picture.cells.begin(), picture.cells.end(), block.begin() + 4);
    return block;
}

BsvHeader readBsvHeader(std::span<const std::uint8_t> file) {
    return readBsvHeader(file, static_cast<long>(file.size()));
}

BsvHeader readBsvHeader(std::span<const std::uint8_t> start, long fileLength) {
    BsvHeader header;
    header.width = roundToInt(signedWordAt(start, 7) / 8.0);
    header.height = signedWordAt(start, 9);
    header.fileLength = fileLength;
    long length = memoryImageLength(start);
    header.dataComplete =
        length >= 0 && 7 + length <= header.fileLength && length <= static_cast<long>(header.width) * header.height + 4;
    return header;
}

Refusal bsvSizeRefusal(const BsvHeader& header) {
    if (sideFits(header.width) && sideFits(header.height)) return {};
    return {Wording{TextKey::bsvTooLarge, {}}, std::nullopt};
}

Refusal bsvRefusal(const BsvHeader& header) {
    Refusal refusal = bsvSizeRefusal(header);
    if (refusal.refused()) return refusal;
    // A file of the right length whose memory-image header promises more than it holds is
    // refused like any other broken file.
    if (header.fileLength == static_cast<long>(header.width) * header.height + 11 && header.dataComplete) return {};
    return invalidBsvFile(header);
}

Refusal invalidBsvFile(const BsvHeader& header) {
    return {Wording{TextKey::notABsvFile, {}}, Wording{TextKey::bsvFileFigures,
                                                       {{"length", numberText(static_cast<int>(header.fileLength))},
                                                        {"width", numberText(header.width)},
                                                        {"height", numberText(header.height)}}}};
}

bool bsvPreviewShows(const BsvHeader& header) {
    return !bsvSizeRefusal(header).refused() &&
           header.fileLength <= static_cast<long>(header.width) * header.height + 15 && header.dataComplete;
}

TextKey bsvPreviewMessage(const BsvHeader& header) {
    if (header.fileLength != static_cast<long>(header.width) * header.height + 11 || !header.dataComplete)
        return TextKey::previewInvalid;
    return TextKey::previewTooLarge;
}

PictureCells bsvPicture(std::span<const std::uint8_t> file) {
    BsvHeader header = readBsvHeader(file);
    if (bsvRefusal(header).refused()) return {};
    // The open copies the data into a zeroed block of the largest picture, places it on the
    // 1:1 preview and reads the cells back. The block's own width is its word / 8 cut short,
    // which is one less than the rounded width when the word is not a multiple of 8; the
    // column it leaves out shows the empty picture under it, 0.
    std::vector<std::uint8_t> block(4 + largestSide * largestSide, 0);
    copyMemoryImage(file, block);
    int blockW = blockWidth(block), blockH = blockHeight(block);
    PictureCells picture = blankPicture(header.width, header.height);
    for (int y = 0; y < std::min(blockH, header.height); ++y)
        for (int x = 0; x < std::min(blockW, header.width); ++x)
            picture.cells[static_cast<std::size_t>(y) * header.width + x] =
                block[4 + static_cast<std::size_t>(y) * blockW + x];
    return picture;
}

bool isScreenImage(std::span<const std::uint8_t> file) {
    long length = memoryImageLength(file);
    return length >= screenImageWidth && length % screenImageWidth == 0 &&
           length <= screenImageWidth * screenImageHeight && 7 + length <= static_cast<long>(file.size());
}

PictureCells screenImagePicture(std::span<const std::uint8_t> file) {
    PictureCells screen = blankPicture(screenImageWidth, screenImageHeight);
    copyMemoryImage(file, screen.cells);
    return screen;
}
