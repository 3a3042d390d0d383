// SPDX-License-Identifier: MIT
// Fuzzes the sprite sheet and the animated GIF writers with pictures made of the input: two bytes
// of layout (columns, spacing) and one of delay, then pictures of a width byte, a height byte
// (each taken to 1..16) and their pixels. The sheet must hold every picture in its cell and colour
// 0 elsewhere; the GIF, read back with giflib, every picture as a frame of its own.
#include <gif_lib.h>

#include <algorithm>

#include "convert/sheet.h"
#include "fuzz_support.h"

namespace {

// Cuts the input into at most 32 pictures, each a width byte, a height byte and then its pixels.
// The bytes 17, 2, 5 give a picture 2 wide and 3 high whose first pixel is 5. A single byte left
// at the end makes no picture.
std::vector<IndexedPng> picturesOf(std::span<const std::uint8_t> bytes) {
    std::vector<Rgb8> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i * 7)};
    std::vector<IndexedPng> pictures;
    while (bytes.size() >= 2 && pictures.size() < 32) {
        int width = bytes[0] % 16 + 1, height = bytes[1] % 16 + 1;
        bytes = bytes.subspan(2);
        IndexedPng picture{
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height), palette, {0}};
        // When the input runs out inside a picture, the remaining pixels keep the 0 they were
        // created with, so the picture is still whole.
        std::size_t taken = std::min(bytes.size(), picture.pixels.size());
        std::copy_n(bytes.begin(), taken, picture.pixels.begin());
        bytes = bytes.subspan(taken);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Needs at least one picture: with none the cell width stays 0, and a spacing of 0 would then make
// the column count a division by zero.
void checkSheet(const std::vector<IndexedPng>& pictures, const SheetLayout& layout) {
    IndexedPng sheet = sheetOf(pictures, layout, 8192);
    int cellWidth = 0, cellHeight = 0;
    for (const IndexedPng& p : pictures) {
        cellWidth = std::max(cellWidth, p.width);
        cellHeight = std::max(cellHeight, p.height);
    }
    std::vector<bool> covered(sheet.pixels.size());
    // The sheet's width is columns cells and the spacing between them.
    int columns = (sheet.width + layout.spacing) / (cellWidth + layout.spacing);
    if (sheet.pixels.size() != static_cast<std::size_t>(sheet.width) * sheet.height)
        fuzzFailure("the sheet is not whole");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const IndexedPng& p = pictures[i];
        // The pictures fill the cells row by row, each at the top left of its cell. With 3
        // columns, cells of 16 x 16 and a spacing of 2, the sheet is 52 wide, (52 + 2) / 18 gives
        // back the 3, and picture 4 starts at (18, 18).
        int x0 = static_cast<int>(i) % columns * (cellWidth + layout.spacing);
        int y0 = static_cast<int>(i) / columns * (cellHeight + layout.spacing);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                std::size_t at = static_cast<std::size_t>(y0 + y) * sheet.width + x0 + x;
                if (at >= sheet.pixels.size()) fuzzFailure("a picture lies off the sheet");
                if (sheet.pixels[at] != p.pixels[static_cast<std::size_t>(y) * p.width + x])
                    fuzzFailure("a picture's pixel is not in its cell");
                // Marks the pixel as a picture's own, so that the last pass looks only at the
                // spacing, the unused cells and the margin beside pictures smaller than the cell.
                covered[at] = true;
            }
    }
    for (std::size_t at = 0; at < sheet.pixels.size(); ++at)
        if (!covered[at] && sheet.pixels[at] != 0) fuzzFailure("the sheet has colour outside its pictures");
}

// The reading position in a GIF held in memory. It only points at the bytes, which must outlive
// the giflib handle; at never passes their end.
struct Source {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// The read callback for giflib. Near the end it hands over what is left, so with 10 bytes, at 8
// and a count of 5 it copies 2 and returns 2; giflib takes such a short count as a failed read.
int readFromMemory(GifFileType* gif, GifByteType* into, int count) {
    auto* source = static_cast<Source*>(gif->UserData);
    int n = static_cast<int>(std::min<std::size_t>(count, source->bytes->size() - source->at));
    std::copy_n(source->bytes->begin() + static_cast<long>(source->at), n, into);
    source->at += n;
    return n;
}

void checkGif(const std::vector<IndexedPng>& pictures, int delay) {
    std::vector<std::uint8_t> bytes = animatedGif(pictures, {delay, 0});
    if (bytes.empty()) fuzzFailure("no GIF was made");
    Source source{&bytes};
    int error = 0;
    // DGifOpen already reads the header through the callback, so the source has to be set up
    // before it. The pointer passed here is what the callback finds in UserData.
    GifFileType* gif = DGifOpen(&source, readFromMemory, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) fuzzFailure("giflib cannot read the GIF");
    if (gif->ImageCount != static_cast<int>(pictures.size())) fuzzFailure("a frame too many or too few");
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const IndexedPng& p = pictures[i];
        if (image.ImageDesc.Width != p.width || image.ImageDesc.Height != p.height) fuzzFailure("a frame's size");
        // RasterBits carries no length of its own, and the comparison runs for as many pixels as
        // the picture has; that is why the frame's size is compared first.
        if (!std::equal(p.pixels.begin(), p.pixels.end(), image.RasterBits)) fuzzFailure("a frame's pixels");
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        if (control.TransparentColor != 0) fuzzFailure("colour 0 is not transparent");
    }
    // Closing also frees the saved images, so it has to follow the last look at a frame.
    DGifCloseFile(gif, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    std::vector<IndexedPng> pictures = picturesOf(std::span(data + 3, size - 3));
    if (pictures.empty()) return 0;
    // Columns range over 0 to 7 and spacing over 0 to 3. The check works out the column count from
    // the sheet's width, not from this request.
    checkSheet(pictures, {data[0] % 8, data[1] % 4});
    checkGif(pictures, data[2] * 10);
    return 0;
}
