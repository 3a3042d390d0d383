// SPDX-License-Identifier: MIT
// Shared by the tests of the palette edits: a picture that uses a palette range and entries
// outside it, the colours the canvas shows, and the steps of their sessions.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/mouse_script.h"
#include "editor/screen.h"
#include "harness/harness.h"
#include "platform/display.h"
#include "state/editor_state.h"

namespace palette_test {

inline constexpr KeyModifiers shiftHeld{true, false};
inline constexpr KeyModifiers ctrlHeld{false, true};

// A key with the program idle before and after it.
inline void pressKeyAlone(const KeyCode& key) {
    headless::wait(0.3);
    headless::pressKey(key);
    headless::wait(0.3);
}

// A click on a palette entry with Shift or Ctrl held.
inline void clickPaletteWith(KeyModifiers held, int entry) {
    headless::holdModifiers(held);
    clickAt(paletteDriverX(entry), paletteY(entry));
    headless::holdModifiers({});
}

inline void clickPalette(int entry) { clickAt(paletteDriverX(entry), paletteY(entry)); }

// Marks the range from one entry to another: the first made current, Shift and a click on the other.
inline void markRange(int from, int to) {
    clickPalette(from);
    clickPaletteWith(shiftHeld, to);
}

// The first row of the picture uses every entry of 10..17 and a few outside it; the palette's
// colours are all different, their lightness not in the order of their indices.
inline void putUpSamplePicture() {
    headless::call([] {
        for (int i = 0; i < 256; ++i) {
            state.work.palette[3 * i] = static_cast<std::uint8_t>((i * 37) % 64);
            state.work.palette[3 * i + 1] = static_cast<std::uint8_t>((i * 11) % 64);
            state.work.palette[3 * i + 2] = static_cast<std::uint8_t>((i * 53) % 64);
        }
        setColourRegisters(state.work.palette);
        const int row[] = {10, 11, 12, 13, 14, 15, 16, 17, 9, 18, 0, 255, 12, 17};
        for (int x = 0; x < 14; ++x) state.work.picture.at(x, 0) = static_cast<std::int16_t>(row[x]);
        state.work.picture.at(3, 5) = 13;
        drawAllCells();
    });
}

// The colours the canvas and the 1:1 preview show, as 8-bit red, green and blue of each pixel.
inline std::vector<int> shownCanvas() {
    auto image = headless::screenImage();
    std::vector<int> shown;
    for (int y = originY; y < originY + 20 * cellSide; ++y)
        for (int x = originX; x < originX + 20 * cellSide; ++x) {
            int i = image.pixels[y * screenWidth + x];
            shown.push_back(image.palette[3 * i] << 16 | image.palette[3 * i + 1] << 8 | image.palette[3 * i + 2]);
        }
    return shown;
}

// Whether the screen is as it was but for the coordinate display, which shows where the pointer
// went in between.
inline ::testing::AssertionResult sameButForCoordinates(const std::vector<std::uint8_t>& before) {
    auto now = headless::screenPixels();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            bool coordinates = 199 <= x && x <= 269 && 133 <= y && y <= 143;
            if (!coordinates && now[y * screenWidth + x] != before[y * screenWidth + x])
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}

class PaletteCommandsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

}  // namespace palette_test
