// SPDX-License-Identifier: MIT
// Shared by the tests of the zoomed view, the grid and painting in the tiled preview: pictures
// with a colour of their own in every cell, and where the zoomed canvas's cells lie.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "editor/mouse_script.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "harness/harness.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

namespace zoom_test {

// A colour for every cell that differs from its neighbours, none of them 0.
inline int patternColour(int x, int y) { return 40 + (x * 7 + y * 13) % 50; }

// The editor screen built anew for a picture of that size in the pattern's colours.
inline void showPatternPicture(int width, int height) {
    allocatePicture(state.work.picture, width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>(patternColour(x, y));
    showResizedPicture();
}

// The unzoomed canvas of a 100 × 100 picture: cell size 1 from (40, 48).
inline int driverXOfLargeCell(int x) { return 2 * (40 + x); }
inline int yOfLargeCell(int y) { return 48 + y; }

// The zoomed canvas of a 30 × 30 view: cells of 5 pixels from (15, 23). A point well inside the
// cell the view shows in column (row) i.
inline constexpr int zoomedOriginX = 15, zoomedOriginY = 23, zoomedCell = 5;
inline int driverXOfViewCell(int column) { return 2 * (zoomedOriginX + zoomedCell * column + 2); }
inline int yOfViewCell(int row) { return zoomedOriginY + zoomedCell * row + 2; }

// Whether the canvas shows the cells of the part from (viewX, viewY) it shows in their stored
// colours: the top-left pixel of each, which no grid line covers.
inline ::testing::AssertionResult canvasShowsView(int viewX, int viewY) {
    const ScreenState& screen = state.screen;
    for (int column = 0; column < screen.viewWidth; ++column)
        for (int row = 0; row < screen.viewHeight; ++row) {
            int stored = state.work.picture.at(viewX + column, viewY + row);
            int shown =
                getPixel(screen.canvasOriginX + screen.cellSize * column, screen.canvasOriginY + screen.cellSize * row);
            if (shown != stored)
                return ::testing::AssertionFailure() << "the view's cell (" << column << ", " << row << ") shows "
                                                     << shown << " instead of " << stored;
        }
    return ::testing::AssertionSuccess();
}

// Whether the 1:1 preview's pixel of every cell shows the cell's colour, but where the zoomed
// view's outline lies: the pixels round the viewed part, or none when not zoomed.
inline ::testing::AssertionResult previewShowsPicture() {
    const ScreenState& screen = state.screen;
    bool zoomed = state.modes.zoomOn;
    int x1 = screen.viewX - 1, y1 = screen.viewY - 1, x2 = screen.viewX + screen.viewWidth,
        y2 = screen.viewY + screen.viewHeight;
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) {
            bool onOutline =
                zoomed && x >= x1 && x <= x2 && y >= y1 && y <= y2 && (x == x1 || x == x2 || y == y1 || y == y2);
            if (!onOutline && getPixel(205 + x, 25 + y) != state.work.picture.at(x, y))
                return ::testing::AssertionFailure() << "the preview of cell (" << x << ", " << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}

// Runs the main loop over the script so far, as runSession does; a further script or run may
// follow, since the time without steps counts from here again.
inline void playScript() {
    runSession();
    headless::setClock(headless::now());
}

class ZoomTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
        // Away from the canvas, where the coordinate display would follow it.
        setPointerPosition(500, 100);
    }
};

}  // namespace zoom_test
