// SPDX-License-Identifier: MIT
// Lines and ellipses dragged with Shift, through the main loop: shown on the canvas only while the
// button is held, painted at the release as one step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/mouse_tools_test_support.h"
#include "ops/ellipse.h"
#include "ops/line.h"

using namespace mouse_tools_test;

namespace {

void holdShift(bool held) { headless::holdModifiers({held, false}); }

std::set<std::pair<int, int>> cellSet(const std::vector<CellPosition>& cells) {
    std::set<std::pair<int, int>> set;
    for (CellPosition c : cells) set.insert({c.x, c.y});
    return set;
}

// Every cell of the picture is `colour` where the set holds it and 0 elsewhere.
::testing::AssertionResult pictureIs(const std::set<std::pair<int, int>>& painted, int colour) {
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) {
            int expected = painted.count({x, y}) ? colour : 0;
            if (state.work.picture.at(x, y) != expected)
                return ::testing::AssertionFailure()
                       << "cell (" << x << ", " << y << ") is " << state.work.picture.at(x, y) << ", not " << expected;
        }
    return ::testing::AssertionSuccess();
}

// While a shape is dragged: the canvas shows it over the picture, which is still all 0, and the
// 1:1 preview shows the picture.
::testing::AssertionResult canvasAloneShows(const std::set<std::pair<int, int>>& shape, int colour) {
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            if (state.work.picture.at(x, y) != 0) return ::testing::AssertionFailure() << "a cell was painted";
            int expected = shape.count({x, y}) ? colour : 0;
            if (shownColour(x, y) != expected)
                return ::testing::AssertionFailure() << "the canvas shows " << shownColour(x, y) << " at (" << x << ", "
                                                     << y << "), not " << expected;
            if (getPixel(205 + x, 25 + y) != 0)
                return ::testing::AssertionFailure() << "the 1:1 preview shows the shape at (" << x << ", " << y << ")";
        }
    return ::testing::AssertionSuccess();
}

// --- Lines

struct LineDrag {
    std::string name;
    CellPosition from, over, to;  // the press, a cell the pointer passes, the release
};

class LineDragTest : public MouseToolsTest, public ::testing::WithParamInterface<LineDrag> {};

TEST_P(LineDragTest, ShowsTheLineWhileHeldAndPaintsItAtTheRelease) {
    const LineDrag& c = GetParam();
    clickPaletteColour(12);
    holdShift(true);
    pressOnCell(c.from.x, c.from.y);
    holdShift(false);  // let go before the button: the line stays a line
    holdOnCell(c.over.x, c.over.y);
    headless::call([&] { EXPECT_TRUE(canvasAloneShows(cellSet(lineCells(c.from, c.over)), 12)); });
    holdOnCell(c.to.x, c.to.y);
    headless::call([&] { EXPECT_TRUE(canvasAloneShows(cellSet(lineCells(c.from, c.to)), 12)); });
    releaseAway();
    runSession();

    EXPECT_TRUE(pictureIs(cellSet(lineCells(c.from, c.to)), 12));
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u);
    EXPECT_TRUE(pointerShown());
}

INSTANTIATE_TEST_SUITE_P(, LineDragTest,
                         ::testing::Values(LineDrag{"DownAndRight", {2, 3}, {9, 4}, {12, 8}},
                                           LineDrag{"UpAndLeft", {17, 15}, {2, 14}, {4, 1}},
                                           LineDrag{"Steep", {10, 0}, {0, 0}, {7, 19}},
                                           LineDrag{"BackToOneCell", {6, 6}, {15, 9}, {6, 6}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MouseToolsTest, ALineIsOneStepToUndoAndItsCellsOfTheCurrentColourChangeNothing) {
    clickPaletteColour(12);
    holdShift(true);
    pressOnCell(1, 1);
    holdOnCell(8, 1);
    holdShift(false);
    releaseAway();
    settle();
    headless::pressKey("\x1a");  // Ctrl+Z
    settle();
    runSession();
    EXPECT_TRUE(pictureIs({}, 12));
    EXPECT_EQ(state.work.modifiedFlag, 'F');

    // A Shift click on a cell that has the current colour already: nothing to mark modified.
    clickPaletteColour(0);
    holdShift(true);
    pressOnCell(5, 5);
    releaseAway();
    runSession();
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_TRUE(state.undoHistory.undoSteps.empty());
}

// Shift counts at the press only: held from the middle of a stroke it makes no line.
TEST_F(MouseToolsTest, ShiftDuringAStrokeKeepsItAStroke) {
    clickPaletteColour(12);
    pressOnCell(2, 2);
    holdShift(true);
    holdOnCell(2, 3);
    holdOnCell(4, 5);  // joined by steps to a side, where a line would step diagonally
    holdShift(false);
    releaseAway();
    runSession();
    EXPECT_TRUE(pictureIs({{2, 2}, {2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 5}}, 12));
}

// Off the canvas the line keeps its last end, and the release anywhere paints it; a switch that
// takes the press over, or another tool, drops it.
TEST_F(MouseToolsTest, ALineEndsAtItsLastCellOrIsDroppedWhenTheTilingSwitchTakesThePress) {
    clickPaletteColour(12);
    holdShift(true);
    pressOnCell(1, 10);
    holdOnCell(5, 12);
    headless::moveMouse(500, 100, true);  // held off the canvas
    settle();
    releaseAway();
    runSession();
    EXPECT_TRUE(pictureIs(cellSet(lineCells({1, 10}, {5, 12})), 12));

    pressOnCell(10, 2);
    holdOnCell(14, 6);
    headless::moveMouse(420, 165, true);  // onto the tiling button
    settle();
    releaseAway();
    runSession();
    EXPECT_TRUE(pictureIs(cellSet(lineCells({1, 10}, {5, 12})), 12));
    EXPECT_EQ(state.screen.tilingOn, 'T');
    EXPECT_TRUE(screenShowsPicture());

    // Another tool chosen on the tool column, the button still held, gives the line up too.
    holdShift(true);
    pressOnCell(10, 2);
    holdShift(false);
    holdOnCell(14, 6);
    headless::moveMouse(toolDriverX(), toolY(1), true);
    settle();
    releaseAway();
    runSession();
    EXPECT_TRUE(pictureIs(cellSet(lineCells({1, 10}, {5, 12})), 12));
    EXPECT_TRUE(screenShowsPicture());
}

// --- Ellipses

struct EllipseDrag {
    std::string name;
    int tool;
    CellPosition from, to;
};

class EllipseDragTest : public MouseToolsTest, public ::testing::WithParamInterface<EllipseDrag> {};

TEST_P(EllipseDragTest, ShowsTheEllipseWhileHeldAndPaintsItAtTheRelease) {
    const EllipseDrag& c = GetParam();
    bool filled = c.tool == 4;
    auto cells = [&](CellPosition to) {
        return cellSet(filled ? filledEllipseCells(c.from, to) : ellipseOutlineCells(c.from, to));
    };
    clickTool(c.tool);
    clickPaletteColour(20);
    holdShift(true);
    pressOnCell(c.from.x, c.from.y);
    holdShift(false);
    holdOnCell(9, 9);
    headless::call([&] { EXPECT_TRUE(canvasAloneShows(cells({9, 9}), 20)); });
    holdOnCell(c.to.x, c.to.y);
    headless::call([&] { EXPECT_TRUE(canvasAloneShows(cells(c.to), 20)); });
    hoverOnCell(c.to.x, c.to.y);
    releaseAway();
    runSession();

    EXPECT_TRUE(pictureIs(cells(c.to), 20));
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u);
}

// In every direction, where a rectangle dragged up or to the left would have no cells.
INSTANTIATE_TEST_SUITE_P(, EllipseDragTest,
                         ::testing::Values(EllipseDrag{"FilledDownAndRight", 4, {2, 3}, {12, 9}},
                                           EllipseDrag{"FilledUpAndLeft", 4, {17, 18}, {5, 1}},
                                           EllipseDrag{"OutlineUpAndRight", 5, {1, 15}, {19, 4}},
                                           EllipseDrag{"OutlineDownAndLeft", 5, {14, 0}, {3, 19}},
                                           EllipseDrag{"OutlineOneRow", 5, {3, 7}, {16, 7}},
                                           EllipseDrag{"FilledOneCell", 4, {8, 8}, {8, 8}}),
                         [](const auto& info) { return info.param.name; });

// Without Shift at the press the rectangle tools drag rectangles, whatever Shift does later.
TEST_F(MouseToolsTest, ShiftAfterThePressLeavesARectangle) {
    clickTool(4);
    clickPaletteColour(20);
    pressOnCell(2, 2);
    holdShift(true);
    holdOnCell(4, 5);
    hoverOnCell(4, 5);
    holdShift(false);
    releaseAway();
    runSession();
    std::set<std::pair<int, int>> rectangle;
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 5; ++y) rectangle.insert({x, y});
    EXPECT_TRUE(pictureIs(rectangle, 20));
}

}  // namespace
