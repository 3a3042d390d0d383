// SPDX-License-Identifier: MIT
// Scaling the window's picture back to the frame, comparing, and writing the pictures.
#include "window/frame_compare.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

#include "platform/display.h"

namespace {

// The arrow the window draws with its tip at the pointer's pixel.
constexpr int arrowWidth = 8, arrowHeight = 12;

// The ranges are half-open: a pointer at column 100, row 50 covers columns 100 to 107 and rows 50
// to 61. Near the right or bottom edge the rectangle just runs past the frame.
bool underPointer(const ExpectedFrame& expected, int x, int y) {
    return expected.pointerShown && x >= expected.pointerColumn && x < expected.pointerColumn + arrowWidth &&
           y >= expected.pointerRow && y < expected.pointerRow + arrowHeight;
}

// The palette holds three bytes per entry, red first, so index 4 reads bytes 12, 13 and 14. x and
// y must lie inside the image, as nothing here checks them.
std::uint32_t expectedColour(const ExpectedFrame& expected, int x, int y) {
    const headless::IndexedImage& image = expected.image;
    int index = image.pixels[static_cast<std::size_t>(y) * image.width + x];
    return std::uint32_t(image.palette[3 * index]) << 16 | std::uint32_t(image.palette[3 * index + 1]) << 8 |
           image.palette[3 * index + 2];
}

// The shift quarters all three channels at once, and the mask clears the bits that slid in from
// the channel above: 0xFF8040 becomes 0x3FE010, then 0x3F2010.
std::uint32_t darkened(std::uint32_t colour) { return (colour >> 2) & 0x3F3F3F; }

constexpr std::uint32_t differsColour = 0xFF0000, pointerColour = 0x2040FF;

}  // namespace

FrameComparison compareWithFrame(const WindowImage& window, const ExpectedFrame& expected) {
    FrameComparison comparison;
    // Whole division, and the tighter direction decides: a 1000 × 640 window gives 3 both ways,
    // with bars of 20 pixels at the left and the top.
    comparison.scale = std::min(window.width / screenWidth, window.height / screenHeight);
    comparison.fits = comparison.scale >= 1;
    // seen and state stay empty here, which writeComparison allows for.
    if (!comparison.fits) return comparison;
    int scale = comparison.scale;
    int left = (window.width - screenWidth * scale) / 2, top = (window.height - screenHeight * scale) / 2;
    comparison.seen.assign(screenWidth * screenHeight, 0);
    comparison.state.assign(screenWidth * screenHeight, 0);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            // Every window pixel of the frame pixel's square must have its colour.
            auto at = [&](int dx, int dy) {
                return window
                    .pixels[static_cast<std::size_t>(top + y * scale + dy) * window.width + left + x * scale + dx];
            };
            std::uint32_t colour = at(0, 0);
            bool even = true;
            // Both loops test even, so the first pixel of another colour ends the search.
            for (int dy = 0; dy < scale && even; ++dy)
                for (int dx = 0; dx < scale && even; ++dx) even = at(dx, dy) == colour;
            std::size_t i = static_cast<std::size_t>(y) * screenWidth + x;
            comparison.seen[i] = colour;
            // This comes before the comparison, so a pixel under the pointer never counts as
            // differing, even when its square is uneven; seen still keeps its colour.
            if (underPointer(expected, x, y)) {
                comparison.state[i] = 2;
            } else if (!even || colour != expectedColour(expected, x, y)) {
                comparison.state[i] = 1;
                // The old count is tested, so only the first difference sets the position: the
                // topmost row's leftmost one, as the scan goes row by row.
                if (comparison.differing++ == 0) {
                    comparison.firstX = x;
                    comparison.firstY = y;
                }
            }
        }
    return comparison;
}

bool writeComparison(const std::string& base, const FrameComparison& comparison, const ExpectedFrame& expected) {
    std::vector<std::uint32_t> wanted(screenWidth * screenHeight), diff(screenWidth * screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * screenWidth + x;
            wanted[i] = expectedColour(expected, x, y);
            // With no states, as when the window did not fit, the whole diff picture is the
            // darkened frame.
            int pixelState = comparison.state.empty() ? 0 : comparison.state[i];
            diff[i] = pixelState == 1 ? differsColour : pixelState == 2 ? pointerColour : darkened(wanted[i]);
        }
    bool written = writeRgbPng(base + ".expected.png", screenWidth, screenHeight, wanted) &&
                   writeRgbPng(base + ".diff.png", screenWidth, screenHeight, diff);
    // The write stands left of the && so that this picture is still tried after an earlier one
    // failed.
    if (comparison.fits)
        written = writeRgbPng(base + ".seen.png", screenWidth, screenHeight, comparison.seen) && written;
    return written;
}

bool writeRgbPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // An error in a libpng call below jumps back here with a value other than 0; the block is then
    // skipped, written stays false, and the clean-up still runs.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(3 * static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint32_t colour = pixels[static_cast<std::size_t>(y) * width + x];
                // Each cast keeps the low eight bits, so 0x2040FF is stored as 0x20, 0x40, 0xFF.
                row[3 * x] = static_cast<png_byte>(colour >> 16);
                row[3 * x + 1] = static_cast<png_byte>(colour >> 8);
                row[3 * x + 2] = static_cast<png_byte>(colour);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    // This also serves when either structure could not be created, since libpng accepts null
    // pointers here.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}
