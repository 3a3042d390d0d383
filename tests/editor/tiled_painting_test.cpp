// SPDX-License-Identifier: MIT
// Painting in the tiled preview: the pencil and the fill on any copy act on the picture's cell
// under the pointer in that copy, strokes go on across the seams, and it is all one undo step.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "editor/mouse_tools_test_support.h"
#include "editor/zoom_test_support.h"
#include "platform/keys.h"

using namespace zoom_test;

namespace {

// The screen pixel of cell (x, y) in copy (i, j) of the tiled preview.
int tileX(int i, int x) { return 205 + state.work.picture.width * i + x; }
int tileY(int j, int y) { return 25 + state.work.picture.height * j + y; }

void switchTilingOn() {
    clickAt(2 * tilingButtonOrigin.x + 10, tilingButtonOrigin.y + 5);
    settle();
}

// Whether every copy and the canvas show the picture.
::testing::AssertionResult copiesShowPicture() {
    const ScreenState& screen = state.screen;
    for (int i = 0; i < screen.tileCountX; ++i)
        for (int j = 0; j < screen.tileCountY; ++j)
            for (int x = 0; x < state.work.picture.width; ++x)
                for (int y = 0; y < state.work.picture.height; ++y)
                    if (getPixel(tileX(i, x), tileY(j, y)) != state.work.picture.at(x, y))
                        return ::testing::AssertionFailure()
                               << "copy (" << i << ", " << j << ") differs at " << x << "," << y;
    return canvasShowsView(0, 0);
}

class TiledPaintingTest : public ZoomTest {};

// A stroke from the right edge of the first copy into the second paints the cells on both sides
// of the seam: the last columns and then the first ones, not the whole row between them.
TEST_F(TiledPaintingTest, AStrokeAcrossASeamGoesOnInTheNextCopy) {
    mouse_tools_test::clickPaletteColour(4);
    switchTilingOn();
    headless::moveMouseToPixel(tileX(0, 18), tileY(0, 5), true);
    headless::moveMouseToPixel(tileX(1, 2), tileY(0, 5), true);  // one jump over the seam
    headless::moveMouseToPixel(tileX(1, 2), tileY(1, 1), true);  // and down into the next row
    moveAway();
    playScript();

    std::set<std::pair<int, int>> painted = {{18, 5}, {19, 5}, {0, 5}, {1, 5}, {2, 5}};
    for (int y = 6; y <= 19; ++y) painted.insert({2, y});
    painted.insert({2, 0});
    painted.insert({2, 1});
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(state.work.picture.at(x, y), painted.count({x, y}) ? 4 : 0) << "cell (" << x << ", " << y << ")";
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_TRUE(copiesShowPicture());
    EXPECT_TRUE(mouse_tools_test::coordinatesShow(2, 1));

    headless::pressKey(ctrlZKey);  // the whole stroke is one step
    playScript();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(state.work.picture.at(x, y), 0);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_TRUE(copiesShowPicture());
}

// A stroke held from the canvas onto the copies goes on there without a line between the two.
TEST_F(TiledPaintingTest, AStrokeFromTheCanvasOntoTheCopiesIsNotJoinedAcross) {
    mouse_tools_test::clickPaletteColour(4);
    switchTilingOn();
    mouse_tools_test::pressOnCell(1, 1);
    headless::moveMouseToPixel(tileX(2, 15), tileY(3, 15), true);
    moveAway();
    playScript();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            bool painted = (x == 1 && y == 1) || (x == 15 && y == 15);
            ASSERT_EQ(state.work.picture.at(x, y), painted ? 4 : 0) << "cell (" << x << ", " << y << ")";
        }
}

TEST_F(TiledPaintingTest, TheFillOnACopyFillsThePicture) {
    showPatternPicture(30, 30);  // three copies across and down, up to (294, 114)
    for (int y = 0; y < 30; ++y) state.work.picture.at(10, y) = 3;
    drawAllCells();
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 30; ++y) state.work.picture.at(x, y) = 9;
    drawAllCells();
    mouse_tools_test::clickTool(1);
    mouse_tools_test::clickPaletteColour(4);
    switchTilingOn();
    clickAt(2 * tileX(2, 3), tileY(1, 20));
    playScript();
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y) {
            int expected = x < 10 ? 4 : x == 10 ? 3 : patternColour(x, y);
            ASSERT_EQ(state.work.picture.at(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_TRUE(copiesShowPicture());
}

// The rectangle tools, the preview area beyond the copies and the preview with tiling off take
// no press.
TEST_F(TiledPaintingTest, OnlyThePencilAndTheFillPaintOnTheCopies) {
    showPatternPicture(30, 30);
    auto pictureBefore = state.work.picture.cells;
    clickAt(2 * 210, 30);  // tiling off: the 1:1 preview itself
    switchTilingOn();
    clickAt(2 * 300, 30);  // right of the third copy
    mouse_tools_test::clickTool(4);
    clickAt(2 * tileX(1, 5), tileY(1, 5));
    headless::moveMouseToPixel(tileX(1, 5), tileY(1, 5), true);
    headless::moveMouseToPixel(tileX(1, 9), tileY(1, 9), true);
    moveAway();
    playScript();
    EXPECT_EQ(state.work.picture.cells, pictureBefore);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.paint.dragActive, 'F');
}

// Zoomed, the copies still show the whole picture and a press on them reaches any of its cells.
TEST_F(TiledPaintingTest, TheCopiesPaintCellsOutsideTheZoomedView) {
    showPatternPicture(40, 40);
    switchTilingOn();
    moveAway();
    settle();
    headless::pressKey("z");
    settle();
    mouse_tools_test::clickPaletteColour(4);
    clickAt(2 * tileX(1, 39), tileY(1, 0));
    playScript();
    ASSERT_TRUE(state.modes.zoomOn);
    EXPECT_EQ(state.work.picture.at(39, 0), 4);
    EXPECT_TRUE(previewShowsPicture());
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) ASSERT_EQ(getPixel(tileX(1, x), tileY(1, y)), state.work.picture.at(x, y));
}

}  // namespace
