// SPDX-License-Identifier: MIT
// The tools, colour picking and the coordinate display inside the zoomed view: every press on the
// zoomed canvas acts on the picture's cell it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/mouse_tools_test_support.h"
#include "editor/zoom_test_support.h"
#include "platform/keys.h"

using namespace zoom_test;

namespace {

// The view from (35, 35) of a 100 × 100 picture of colour 0 with a wall of colour 7 down column
// 40 and row 44, which bounds a fill.
void showWalledPictureZoomed() {
    allocatePicture(state.work.picture, 100, 100);
    for (int i = 0; i < 100; ++i) state.work.picture.at(40, i) = state.work.picture.at(i, 44) = 7;
    showResizedPicture();
    moveAway();
    settle();
    headless::pressKey("z");
    settle();
}

void pressOnViewCell(int column, int row, bool right = false) {
    headless::moveMouse(driverXOfViewCell(column), yOfViewCell(row), !right, right);
}
void clickViewCell(int column, int row) {
    pressOnViewCell(column, row);
    moveAway();
}

struct ToolCase {
    std::string name;
    int tool;
    std::function<void()> presses;  // on the view's cells
    // Whether the picture's cell (x, y) has colour 20 afterwards; the others keep their own.
    std::function<bool(int x, int y)> painted;
};

class ZoomToolsTest : public ZoomTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ZoomToolsTest, EachToolActsOnThePicturesCellsTheViewShows) {
    const ToolCase& c = GetParam();
    showWalledPictureZoomed();
    mouse_tools_test::clickTool(c.tool);
    mouse_tools_test::clickPaletteColour(20);
    c.presses();
    playScript();
    ASSERT_EQ(state.screen.viewX, 35);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) {
            int own = x == 40 || y == 44 ? 7 : 0;
            ASSERT_EQ(state.work.picture.at(x, y), c.painted(x, y) ? 20 : own) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_TRUE(canvasShowsView(35, 35));
    EXPECT_TRUE(previewShowsPicture());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ZoomToolsTest,
    ::testing::Values(ToolCase{"PencilClick", 0, [] { clickViewCell(3, 4); },
                               [](int x, int y) { return x == 38 && y == 39; }},
                      ToolCase{"PencilStroke", 0,
                               [] {
                                   pressOnViewCell(0, 2);
                                   pressOnViewCell(4, 2);
                                   moveAway();
                               },
                               [](int x, int y) { return y == 37 && x >= 35 && x <= 39; }},
                      // The fill reaches the cells outside the view up to the picture's edges and the wall.
                      ToolCase{"Fill", 1, [] { clickViewCell(1, 1); }, [](int x, int y) { return x < 40 && y < 44; }},
                      ToolCase{"FilledRectangle", 4,
                               [] {
                                   pressOnViewCell(2, 2);
                                   pressOnViewCell(4, 5);
                                   settle();
                                   headless::moveMouse(driverXOfViewCell(4), yOfViewCell(5));
                                   moveAway();
                               },
                               [](int x, int y) { return x >= 37 && x <= 39 && y >= 37 && y <= 40; }},
                      ToolCase{"RectangleOutline", 5,
                               [] {
                                   pressOnViewCell(1, 1);
                                   pressOnViewCell(3, 4);
                                   settle();
                                   headless::moveMouse(driverXOfViewCell(3), yOfViewCell(4));
                                   moveAway();
                               },
                               [](int x, int y) {
                                   bool inside = x >= 36 && x <= 38 && y >= 36 && y <= 39;
                                   return inside && (x == 36 || x == 38 || y == 36 || y == 39);
                               }}),
    [](const auto& info) { return info.param.name; });

// A selection dragged in the view, a colour picked with the right button and the coordinate
// display all count in the picture's cells.
TEST_F(ZoomTest, SelectionPickingAndCoordinatesCountInThePicturesCells) {
    showWalledPictureZoomed();
    mouse_tools_test::clickTool(3);
    pressOnViewCell(1, 2);
    pressOnViewCell(6, 7);
    settle();
    headless::moveMouse(driverXOfViewCell(6), yOfViewCell(7));
    settle();
    headless::call([] {
        EXPECT_EQ(state.paint.areaSelected, 'T');
        EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
                  (std::array{36, 37, 41, 42}));
        EXPECT_TRUE(mouse_tools_test::coordinatesShow(41, 42));
    });
    headless::moveMouse(driverXOfViewCell(5), yOfViewCell(9), false, true);  // on the wall at (40, 44)
    moveAway();
    playScript();
    EXPECT_EQ(state.paint.currentColour, 7);
}

// The view moved during a drag takes the rectangle's far corner beyond the part first shown.
TEST_F(ZoomTest, ASelectionReachesBeyondTheViewByScrollingDuringTheDrag) {
    showWalledPictureZoomed();
    mouse_tools_test::clickTool(3);
    pressOnViewCell(2, 2);
    pressOnViewCell(29, 29);
    settle();
    // Each scroll renews the coordinate display for the pointer's new cell, whose text takes a
    // key waiting meanwhile.
    headless::holdModifiers({true, false});
    headless::pressKey(extendedKey(scanRight));
    settle();
    headless::pressKey(extendedKey(scanDown));
    settle();
    headless::holdModifiers({});
    pressOnViewCell(29, 29);
    settle();
    headless::moveMouse(driverXOfViewCell(29), yOfViewCell(29));
    settle();
    moveAway();
    playScript();
    EXPECT_EQ(state.paint.areaSelected, 'T');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{37, 37, 74, 74}));
    EXPECT_EQ(state.work.picture.at(37, 37), 0) << "the outline is drawn, not painted";
}

// A release left of the zoomed canvas by more than a cell leaves the drag active, as it does
// without the zoom, although a cell of the picture lies there beyond the view.
TEST_F(ZoomTest, ADragReleasedBesideTheZoomedCanvasStaysActive) {
    showWalledPictureZoomed();
    mouse_tools_test::clickTool(4);
    pressOnViewCell(2, 2);
    pressOnViewCell(3, 3);
    settle();
    headless::moveMouseToPixel(zoomedOriginX - 6, yOfViewCell(3));
    playScript();
    EXPECT_EQ(state.paint.dragActive, 'T');
    EXPECT_EQ(state.work.picture.at(34, 38), 0);
}

}  // namespace
