// SPDX-License-Identifier: MIT
// Shared by the tests of mouse editing: the input steps of their sessions, what the canvas, the
// preview and the coordinate display show, and the fixture with the editor ready.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "editor/mouse_script.h"
#include "editor/screen.h"
#include "harness/harness.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "state/editor_state.h"

namespace mouse_tools_test {

inline void pressOnCell(int cx, int cy) { headless::moveMouse(driverXOfCell(cx), yOfCell(cy), true); }
inline void hoverOnCell(int cx, int cy) { moveOverCell(cx, cy); }
inline void releaseAway() { moveAway(); }
inline void click(int driverX, int y) { clickAt(driverX, y); }
inline void clickPaletteColour(int c) { clickAt(paletteDriverX(c), paletteY(c)); }
inline void clickTool(int t) { clickAt(toolDriverX(), toolY(t)); }
inline void stroke(std::initializer_list<std::array<int, 2>> cells) {
    for (auto [cx, cy] : cells) pressOnCell(cx, cy);
    releaseAway();
}

inline constexpr int paletteLoadX = 600, paletteLoadY = 188;

// Whether every cell shows its stored colour, all its pixels on the canvas and its pixel in the
// 1:1 preview.
inline ::testing::AssertionResult screenShowsPicture() {
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) {
            int stored = state.work.picture.at(x, y);
            for (int px = 0; px < cellSide; ++px)
                for (int py = 0; py < cellSide; ++py)
                    if (getPixel(originX + cellSide * x + px, originY + cellSide * y + py) != stored)
                        return ::testing::AssertionFailure()
                               << "cell (" << x << ", " << y << ") of colour " << stored << " shows "
                               << getPixel(originX + cellSide * x + px, originY + cellSide * y + py);
            if (getPixel(205 + x, 25 + y) != stored)
                return ::testing::AssertionFailure() << "the preview of cell (" << x << ", " << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}

inline int shownColour(int cx, int cy) { return getPixel(originX + cellSide * cx + 2, originY + cellSide * cy + 2); }

// Whether the coordinate display shows (x, y): it is compared with a fresh drawing of those
// numbers, which leaves the screen as it was when they match.
inline ::testing::AssertionResult coordinatesShow(int x, int y) {
    BlockImage before;
    captureBlock(199, 133, 269, 143, before);
    showCoordinates(x, y);
    BlockImage expected;
    captureBlock(199, 133, 269, 143, expected);
    if (before == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the coordinate display does not show (" << x << ", " << y << ")";
}

struct Rectangle {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    bool onBorder(int x, int y) const { return contains(x, y) && (x == x1 || x == x2 || y == y1 || y == y2); }
};

class MouseToolsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

}  // namespace mouse_tools_test
