// SPDX-License-Identifier: MIT
// Sprite sheets and animated GIFs of several pictures, the GIFs through giflib.
#include "convert/sheet.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>

namespace {

// Combines several indexed pictures into one sheet or one animated GIF, both sized by the largest
// width and the largest height found among them. Pixels are copied as indices without any
// remapping, so the pictures must already share the first one's palette. The GIF is built in
// memory: giflib hands its bytes to a callback that appends them to a vector, and a failure at any
// step empties the result.
struct Size {
    int width = 0;
    int height = 0;
};

// Width and height are taken separately: 10 × 40 and 30 × 20 give 30 × 40, which neither picture
// has.
Size largestOf(const std::vector<IndexedPng>& pictures) {
    Size size;
    for (const IndexedPng& p : pictures) {
        size.width = std::max(size.width, p.width);
        size.height = std::max(size.height, p.height);
    }
    return size;
}

// Copies a picture onto a larger one with its top left at (x, y).
void placeOn(IndexedPng& target, const IndexedPng& picture, int x, int y) {
    // Nothing is clipped, so the picture must fit inside the target at (x, y); sheetOf ensures
    // this by using cells of the largest size.
    for (int row = 0; row < picture.height; ++row)
        std::copy_n(picture.pixels.begin() + static_cast<long>(row) * picture.width, picture.width,
                    target.pixels.begin() + static_cast<long>(y + row) * target.width + x);
}

// The GIF's colour map: the palette padded to the 256 entries a map of 8 bits holds.
ColorMapObject* colourMapOf(const std::vector<Rgb8>& palette) {
    // Entries beyond the palette's end stay zero, which is black, and colours after the 256th are
    // dropped.
    GifColorType colours[256] = {};
    for (std::size_t i = 0; i < palette.size() && i < 256; ++i)
        colours[i] = {palette[i][0], palette[i][1], palette[i][2]};
    return GifMakeMapObject(256, colours);
}

// giflib's write callback. UserData is the vector passed to EGifOpen, and returning the full count
// tells giflib that everything was written.
int appendToMemory(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// The loop count as the NETSCAPE2.0 application block holds it.
bool putLoopCount(GifFileType* gif, int loopCount) {
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count is stored low byte first: 300 becomes 44 and 1. Only its lower 16 bits are kept.
    const GifByteType count[] = {1, static_cast<GifByteType>(loopCount & 0xFF),
                                 static_cast<GifByteType>(loopCount >> 8 & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof count, count) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putFrame(GifFileType* gif, const IndexedPng& frame, int delay) {
    GraphicsControlBlock control{};
    // Clearing after each frame keeps a large frame from showing around a smaller one that
    // follows.
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = 0;
    GifByteType extension[4];
    std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
    // The null colour map makes the frame use the GIF's global one.
    if (EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) != GIF_OK) return false;
    // EGifPutLine wants a writable row, so the constant frame is copied line by line.
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(frame.pixels.begin() + static_cast<long>(y) * frame.width, frame.width, row.begin());
        if (EGifPutLine(gif, row.data(), frame.width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

int gifDelayMilliseconds(int milliseconds) {
    // 25 ms is 2.5 hundredths and becomes 20 ms, 35 ms becomes 40 ms; 3 ms rounds to 0 and is
    // raised to 10 ms below.
    long hundredths = std::lrint(milliseconds / 10.0);
    if (milliseconds > 0 && hundredths == 0) hundredths = 1;
    return static_cast<int>(hundredths * 10);
}

IndexedPng sheetOf(const std::vector<IndexedPng>& pictures, const SheetLayout& layout, int largestSide) {
    if (pictures.empty()) return {};
    Size cell = largestOf(pictures);
    int count = static_cast<int>(pictures.size());
    // Five pictures with no columns given make 3 columns, the root 2.24 rounded up, and (5 + 2) /
    // 3 = 2 rows.
    int columns = layout.columns > 0 ? std::min(layout.columns, count)
                                     : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    int rows = (count + columns - 1) / columns;
    // Spacing lies only between cells: 3 columns of 16 pixels with spacing 2 are 52 wide. The size
    // is checked before the pixels are allocated.
    long width = static_cast<long>(columns) * cell.width + static_cast<long>(columns - 1) * layout.spacing;
    long height = static_cast<long>(rows) * cell.height + static_cast<long>(rows - 1) * layout.spacing;
    if (width > largestSide || height > largestSide) return {};
    IndexedPng sheet{static_cast<int>(width), static_cast<int>(height), {}, pictures[0].palette, pictures[0].alphas};
    sheet.pixels.assign(static_cast<std::size_t>(width * height), 0);
    // With those 3 columns, picture 4 lands in column 1 of row 1, at x = 1 × (16 + 2) = 18.
    for (int i = 0; i < count; ++i)
        placeOn(sheet, pictures[i], (i % columns) * (cell.width + layout.spacing),
                (i / columns) * (cell.height + layout.spacing));
    return sheet;
}

std::vector<std::uint8_t> animatedGif(const std::vector<IndexedPng>& frames, const AnimationTiming& timing) {
    std::vector<std::uint8_t> out;
    if (frames.empty()) return out;
    Size screen = largestOf(frames);
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToMemory, &error);
    if (!gif) return {};
    // The extension blocks for looping and transparency belong to GIF89a. The version must be set
    // before the screen descriptor, since the file's header is written with it.
    EGifSetGifVersion(gif, true);
    ColorMapObject* colours = colourMapOf(frames[0].palette);
    bool written = colours && EGifPutScreenDesc(gif, screen.width, screen.height, 8, 0, colours) == GIF_OK &&
                   putLoopCount(gif, timing.loopCount);
    int delay = gifDelayMilliseconds(timing.delayMilliseconds) / 10;
    for (std::size_t i = 0; written && i < frames.size(); ++i) written = putFrame(gif, frames[i], delay);
    // giflib made its own copy for the screen descriptor, so this one is ours to free.
    GifFreeMapObject(colours);
    // Closing is needed even after a failure, as it frees gif. It also writes the end of the file,
    // so an error here spoils the result too.
    if (EGifCloseFile(gif, &error) != GIF_OK) written = false;
    if (!written) out.clear();
    return out;
}
