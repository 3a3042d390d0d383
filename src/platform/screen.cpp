// SPDX-License-Identifier: MIT
// The 320 × 200 screen memory, the colour registers and the drawing primitives on them.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/language.h"

namespace {

// Holds the one frame that the program draws into and the back end shows. Pixels are one byte
// each, row after row, and each colour register takes three bytes. The primitives write into the
// shared frame, most of them cutting off what lies outside the screen, and then call drawn() once,
// which raises the changed flag and tells the back end. The display side reads the pixels and
// registers through plain pointers and uses takeFrameChanged to learn whether anything is new.
struct Frame {
    std::array<std::uint8_t, screenWidth * screenHeight> pixels{};
    std::array<std::uint8_t, 256 * 3> registers{};
    bool changed = true;
};

Frame frame;

bool onScreen(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

// Points outside are dropped: unchecked, x = 320 on row 0 would land on the first pixel of row 1.
// It raises no flag, so callers finish with drawn().
void plot(int x, int y, int colour) {
    if (onScreen(x, y)) frame.pixels[y * screenWidth + x] = static_cast<std::uint8_t>(colour);
}

void drawn() {
    frame.changed = true;
    backendScreenDrawn();
}

}  // namespace

KeyCode extendedKey(int scanCode) { return KeyCode{'\0', static_cast<char>(scanCode)}; }

// Clears the pixels before the back end opens its screen; the colour registers keep their values.
void setGraphicsMode() {
    frame.pixels.fill(0);
    frame.changed = true;
    backendOpenScreen();
}

void setTextMode() { backendCloseScreen(); }

void clearScreen() {
    frame.pixels.fill(0);
    drawn();
}

// The index wraps into 0..255 and each component keeps only its low six bits, so 64 becomes 0, not
// 63.
void setColourRegister(int index, int red, int green, int blue) {
    std::uint8_t* entry = &frame.registers[(index & 0xFF) * 3];
    entry[0] = red & 0x3F;
    entry[1] = green & 0x3F;
    entry[2] = blue & 0x3F;
    drawn();
}

void setColourRegisters(const PaletteTable& palette) {
    for (int i = 0; i < 256; ++i) setColourRegister(i, palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

void drawLine(int x1, int y1, int x2, int y2, int colour) {
    // Bresenham; the program draws only horizontal and vertical lines with it.
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        // Both tests use this one value, taken before either step changes the error, so x and y
        // can move in the same round. From (0,0) to (1,1) the error starts at 0 and both steps are
        // taken.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
    drawn();
}

void drawBox(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int x = x1; x <= x2; ++x) {
        plot(x, y1, colour);
        plot(x, y2, colour);
    }
    for (int y = y1; y <= y2; ++y) {
        plot(x1, y, colour);
        plot(x2, y, colour);
    }
    drawn();
}

void drawBox(const ScreenBox& box, int colour) { drawBox(box.x1, box.y1, box.x2, box.y2, colour); }

void fillBox(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Clipping comes after the corners are ordered. A box at x 330..340 ends up with x1 = 330 and
    // x2 = 319, and the test before memset then keeps a negative length out.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, screenWidth - 1);
    y2 = std::min(y2, screenHeight - 1);
    for (int y = y1; y <= y2; ++y)
        if (x1 <= x2) std::memset(&frame.pixels[y * screenWidth + x1], colour & 0xFF, x2 - x1 + 1);
    drawn();
}

void setPixel(int x, int y, int colour) {
    plot(x, y, colour);
    drawn();
}

int getPixel(int x, int y) { return onScreen(x, y) ? frame.pixels[y * screenWidth + x] : 0; }

// The fuzz targets' coverage counting stays out of the fill: its branches say nothing about the
// files under test, and counting them took most of every run that builds the editor screen.
#if defined(__clang__)
#define SCREEN_FILL_UNCOUNTED __attribute__((no_sanitize("coverage")))
#else
#define SCREEN_FILL_UNCOUNTED
#endif

// Only the paint colour itself stops the fill: every other colour reachable sideways, up or down
// is painted over.
SCREEN_FILL_UNCOUNTED void fillArea(int x, int y, int colour) {
    if (!onScreen(x, y)) return;
    auto paint = static_cast<std::uint8_t>(colour);
    std::uint8_t* pixels = frame.pixels.data();
    // Whole runs of a row at a time: each run is painted at once and seeds the runs beside it in
    // the rows above and below. Every screen build fills nearly the whole screen so.
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{x, y}};
    while (!seeds.empty()) {
        Seed seed = seeds.back();
        seeds.pop_back();
        std::uint8_t* row = pixels + seed.y * screenWidth;
        // An earlier run may have painted this seed since it was pushed.
        if (row[seed.x] == paint) continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && row[left - 1] != paint) --left;
        while (right < screenWidth - 1 && row[right + 1] != paint) ++right;
        int run = right - left + 1;
        std::memset(row + left, paint, static_cast<std::size_t>(run));
        for (int besideY : {seed.y - 1, seed.y + 1}) {
            if (besideY < 0 || besideY >= screenHeight) continue;
            const std::uint8_t* beside = pixels + besideY * screenWidth;
            // Pushes one seed for each unpainted stretch: with a run of 2..8 and paint at 5 in the
            // row beside, the seeds are 2 and 6. Testing for left first also avoids reading before
            // the row's start.
            for (int besideX = left; besideX <= right; ++besideX)
                if (beside[besideX] != paint && (besideX == left || beside[besideX - 1] == paint))
                    seeds.push_back({besideX, besideY});
        }
    }
    drawn();
}

void fillBox(const ScreenBox& box, int colour) { fillBox(box.x1, box.y1, box.x2, box.y2, colour); }

// Both corners are included, so x 0..319 is 320 wide. Pixels outside the screen are captured as 0.
void captureBlock(int x1, int y1, int x2, int y2, BlockImage& block) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int width = x2 - x1 + 1, height = y2 - y1 + 1;
    sizeBlock(block, width, height);
    std::uint8_t* out = block.data() + 4;
    bool wholly = x1 >= 0 && y1 >= 0 && x2 < screenWidth && y2 < screenHeight;
    for (int y = y1; y <= y2; ++y, out += width) {
        // Rows are copied whole; the tiled preview captures the 1:1 preview after every cell.
        if (wholly) {
            std::memcpy(out, &frame.pixels[y * screenWidth + x1], width);
            continue;
        }
        for (int x = x1; x <= x2; ++x) out[x - x1] = static_cast<std::uint8_t>(getPixel(x, y));
    }
}

void captureBlock(const ScreenBox& box, BlockImage& block) { captureBlock(box.x1, box.y1, box.x2, box.y2, block); }

void placeBlock(int x, int y, std::span<const std::uint8_t> block) {
    if (block.size() < 4) fatalFailure(text(TextKey::illegalFunctionCall));
    int width = blockWidth(block), height = blockHeight(block);
    // Nothing is clipped here: the block must fit the screen whole and hold all its pixels after
    // the four leading bytes, so 10 × 5 needs at least 54 bytes.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > screenWidth || y + height > screenHeight ||
        block.size() < 4 + static_cast<std::size_t>(width) * height)
        fatalFailure(text(TextKey::illegalFunctionCall));
    const std::uint8_t* in = block.data() + 4;
    for (int row = 0; row < height; ++row, in += width)
        std::memcpy(&frame.pixels[(y + row) * screenWidth + x], in, width);
    drawn();
}

std::span<std::uint8_t> screenMemory() {
    frame.changed = true;  // the caller writes into it
    return frame.pixels;
}

const std::uint8_t* framePixels() { return frame.pixels.data(); }
const std::uint8_t* frameColourRegisters() { return frame.registers.data(); }

// Reads and clears the flag together, so a second call gives false until something changes the
// frame again.
bool takeFrameChanged() { return std::exchange(frame.changed, false); }

// The fresh frame is all zero and counts as changed, so it will be shown.
void resetFrame() { frame = Frame{}; }
