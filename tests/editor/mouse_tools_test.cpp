// SPDX-License-Identifier: MIT
// Tests of mouse editing: sessions of pencil, fill, rectangles, selection, colour picking and the
// buttons through the main loop, and tables of the screen regions the buttons act on.
#include "editor/mouse_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/picture_commands.h"
#include "editor/mouse_script.h"
#include "editor/screen.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "state/editor_state.h"

namespace {

void pressOnCell(int cx, int cy) { headless::moveMouse(driverXOfCell(cx), yOfCell(cy), true); }
void hoverOnCell(int cx, int cy) { moveOverCell(cx, cy); }
void releaseAway() { moveAway(); }
void click(int driverX, int y) { clickAt(driverX, y); }
void clickPaletteColour(int c) { clickAt(paletteDriverX(c), paletteY(c)); }
void clickTool(int t) { clickAt(toolDriverX(), toolY(t)); }
void stroke(std::initializer_list<std::array<int, 2>> cells) {
    for (auto [cx, cy] : cells) pressOnCell(cx, cy);
    releaseAway();
}

constexpr int paletteLoadX = 600, paletteLoadY = 188;

// Whether every cell shows its stored colour, all its pixels on the canvas and its pixel in the
// 1:1 preview.
::testing::AssertionResult screenShowsPicture() {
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

int shownColour(int cx, int cy) { return getPixel(originX + cellSide * cx + 2, originY + cellSide * cy + 2); }

// Whether the coordinate display shows (x, y): it is compared with a fresh drawing of those
// numbers, which leaves the screen as it was when they match.
::testing::AssertionResult coordinatesShow(int x, int y) {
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

// --- Regions

struct RegionCase {
    int mouseX, mouseY;
    MouseRegion region;
};

TEST_F(MouseToolsTest, LeftPressRegionsHaveTheirBounds) {
    const RegionCase cases[] = {
        // palette strip: 62 < x < 576, 180 < y < 196
        {62, 185, MouseRegion::elsewhere},
        {63, 185, MouseRegion::paletteStrip},
        {575, 185, MouseRegion::paletteStrip},
        {576, 185, MouseRegion::elsewhere},
        {300, 180, MouseRegion::elsewhere},
        {300, 181, MouseRegion::paletteStrip},
        {300, 195, MouseRegion::paletteStrip},
        {300, 196, MouseRegion::elsewhere},
        // canvas, screen x 40..139 and rows 48..147, its first column and row included
        {79, 100, MouseRegion::elsewhere},
        {80, 100, MouseRegion::canvas},
        {279, 100, MouseRegion::canvas},
        {280, 100, MouseRegion::elsewhere},
        {200, 47, MouseRegion::elsewhere},
        {200, 48, MouseRegion::canvas},
        {200, 147, MouseRegion::canvas},
        {200, 148, MouseRegion::elsewhere},
        // tool column: 350 < x < 390, 20 < y < 140
        {350, 30, MouseRegion::elsewhere},
        {351, 30, MouseRegion::toolColumn},
        {389, 30, MouseRegion::toolColumn},
        {390, 30, MouseRegion::elsewhere},
        {370, 20, MouseRegion::elsewhere},
        {370, 21, MouseRegion::toolColumn},
        {370, 139, MouseRegion::toolColumn},
        {370, 140, MouseRegion::elsewhere},
        // menu bar: y < 11 and x / 2 < 194
        {0, 0, MouseRegion::menuBar},
        {387, 10, MouseRegion::menuBar},
        {387, 11, MouseRegion::elsewhere},
        {388, 5, MouseRegion::elsewhere},
        // palette-load button: 585 < x < 617, 179 < y < 197
        {585, 188, MouseRegion::elsewhere},
        {586, 188, MouseRegion::paletteLoadButton},
        {616, 188, MouseRegion::paletteLoadButton},
        {617, 188, MouseRegion::elsewhere},
        {600, 179, MouseRegion::elsewhere},
        {600, 180, MouseRegion::paletteLoadButton},
        {600, 196, MouseRegion::paletteLoadButton},
        {600, 197, MouseRegion::elsewhere},
        // tiling button: 397 < x < 441, 154 < y < 175
        {397, 165, MouseRegion::elsewhere},
        {398, 165, MouseRegion::tilingButton},
        {440, 165, MouseRegion::tilingButton},
        {441, 165, MouseRegion::elsewhere},
        {420, 154, MouseRegion::elsewhere},
        {420, 155, MouseRegion::tilingButton},
        {420, 174, MouseRegion::tilingButton},
        {420, 175, MouseRegion::elsewhere},
    };
    for (const RegionCase& c : cases)
        EXPECT_EQ(leftPressRegion(c.mouseX, c.mouseY), c.region) << "at (" << c.mouseX << ", " << c.mouseY << ")";
}

// The right button's canvas leaves out the first pixel column and row and compares the half
// driver units: driver x 81 is screen x 40.5, inside.
TEST_F(MouseToolsTest, RightPressRegionsHaveTheirBounds) {
    const RegionCase cases[] = {
        {80, 100, MouseRegion::elsewhere},
        {81, 100, MouseRegion::canvas},
        {279, 100, MouseRegion::canvas},
        {280, 100, MouseRegion::elsewhere},
        {200, 48, MouseRegion::elsewhere},
        {200, 49, MouseRegion::canvas},
        {200, 147, MouseRegion::canvas},
        {200, 148, MouseRegion::elsewhere},
        {586, 180, MouseRegion::paletteLoadButton},
        {616, 196, MouseRegion::paletteLoadButton},
        {63, 181, MouseRegion::paletteStrip},
        {575, 195, MouseRegion::paletteStrip},
        {370, 30, MouseRegion::elsewhere},
        {420, 165, MouseRegion::elsewhere},
        {100, 5, MouseRegion::elsewhere},
    };
    for (const RegionCase& c : cases)
        EXPECT_EQ(rightPressRegion(c.mouseX, c.mouseY), c.region) << "at (" << c.mouseX << ", " << c.mouseY << ")";
}

TEST(MouseRegions, PaletteIndexTruncatesTowardZero) {
    struct Case {
        int mouseX, mouseY, index;
    };
    const Case cases[] = {{63, 181, 0},  {71, 183, 0},   {72, 181, 1},    {575, 181, 63},
                          {63, 184, 64}, {300, 187, 93}, {575, 195, 255}, {128, 192, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(paletteIndexAt(c.mouseX, c.mouseY), c.index) << "at (" << c.mouseX << ", " << c.mouseY << ")";
}

TEST(MouseRegions, MenuNumberRoundsHalvesToEven) {
    struct Case {
        int mouseX, menu;
    };
    const Case cases[] = {{0, 0}, {149, 0}, {150, 1}, {278, 1}, {279, 2}, {387, 2}};
    for (const Case& c : cases) EXPECT_EQ(menuNumberAt(c.mouseX), c.menu) << "at mouseX " << c.mouseX;
}

// --- Pencil

TEST_F(MouseToolsTest, PencilStrokesPaintAPicture) {
    clickPaletteColour(4);
    stroke({{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}});
    clickPaletteColour(130);
    stroke({{10, 10}, {11, 11}, {12, 12}});
    stroke({{19, 19}, {0, 19}});
    runSession();

    const std::set<std::array<int, 2>> inFour = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}};
    // Diagonal steps get a cell between them; the jump along the bottom row paints all of it.
    const std::set<std::array<int, 2>> inOneThirty = {{10, 10}, {10, 11}, {11, 11}, {11, 12}, {12, 12}};
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            int expected = inFour.count({x, y}) ? 4 : inOneThirty.count({x, y}) || y == 19 ? 130 : 0;
            EXPECT_EQ(state.work.picture.at(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.paint.currentColour, 130);
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_TRUE(pointerShown());
    EXPECT_TRUE(screenMatchesGolden("tools_pencil"));
}

// A pointer faster than a cell a pass: the cells between two passes of a stroke are painted
// along a line of edge-to-edge steps, each as a press on it would paint it.
struct JoinedStrokeCase {
    std::string name;
    std::vector<std::array<int, 2>> passes;   // the cells under the pointer, pass by pass
    std::vector<std::array<int, 2>> painted;  // every cell of colour 9 afterwards
    std::vector<std::array<int, 2>> wall;     // cells of colour 5 before, which a stroke paints over
};

class JoinedStrokeTest : public MouseToolsTest, public ::testing::WithParamInterface<JoinedStrokeCase> {
protected:
    // Puts up the case's wall when the session starts, on the screen as well.
    void buildWall() {
        headless::call([this] {
            for (auto [x, y] : GetParam().wall) {
                state.work.picture.at(x, y) = 5;
                drawCell(x, y, 5);
            }
        });
    }
};

TEST_P(JoinedStrokeTest, IsOneStepToUndo) {
    const JoinedStrokeCase& c = GetParam();
    buildWall();
    Picture before;
    headless::call([&] { before = state.work.picture; });
    clickPaletteColour(9);
    for (auto [x, y] : c.passes) pressOnCell(x, y);
    releaseAway();
    settle();
    headless::call([&] { EXPECT_NE(state.work.picture.cells, before.cells) << c.name; });
    headless::pressKey("\x1a");  // Ctrl+Z
    settle();
    runSession();
    EXPECT_EQ(state.work.picture.cells, before.cells) << c.name;
}

TEST_P(JoinedStrokeTest, SeesEveryPaintedCellOnTheScreen) {
    const JoinedStrokeCase& c = GetParam();
    buildWall();
    click(420, 165);  // tiling on
    clickPaletteColour(9);
    for (auto [x, y] : c.passes) pressOnCell(x, y);
    releaseAway();
    runSession();

    std::set<std::array<int, 2>> wanted(c.painted.begin(), c.painted.end());
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            bool inWall = std::find(c.wall.begin(), c.wall.end(), std::array<int, 2>{x, y}) != c.wall.end();
            int expected = wanted.count({x, y}) ? 9 : inWall ? 5 : 0;
            EXPECT_EQ(state.work.picture.at(x, y), expected) << c.name << ": cell (" << x << ", " << y << ")";
        }
    EXPECT_TRUE(screenShowsPicture()) << c.name;
    // The tiled copy beside the 1:1 preview shows the joined cells too.
    for (auto [x, y] : c.painted) EXPECT_EQ(getPixel(205 + 20 + x, 25 + 20 + y), 9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    , JoinedStrokeTest,
    ::testing::Values(
        JoinedStrokeCase{"across a row", {{2, 4}, {7, 4}}, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}, {}},
        JoinedStrokeCase{"backwards up a column", {{6, 9}, {6, 6}}, {{6, 9}, {6, 8}, {6, 7}, {6, 6}}, {}},
        // The diagonal step from (3, 3) to (4, 4) goes through (3, 4), the wall's cell, which it
        // paints: the stroke cannot slip between (4, 3) and (3, 4).
        JoinedStrokeCase{"diagonal through a wall", {{3, 3}, {4, 4}}, {{3, 3}, {3, 4}, {4, 4}}, {{4, 3}, {3, 4}}},
        JoinedStrokeCase{
            "a slope", {{0, 10}, {4, 12}}, {{0, 10}, {1, 10}, {1, 11}, {2, 11}, {3, 11}, {3, 12}, {4, 12}}, {}},
        JoinedStrokeCase{"next cells only", {{8, 8}, {9, 8}, {9, 9}}, {{8, 8}, {9, 8}, {9, 9}}, {}}),
    [](const ::testing::TestParamInfo<JoinedStrokeCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

TEST_F(MouseToolsTest, AStrokeThatLeavesTheCanvasIsNotJoinedAcrossTheGap) {
    clickPaletteColour(9);
    pressOnCell(2, 2);
    headless::moveMouse(500, 100, true);  // held off the canvas
    pressOnCell(12, 2);
    releaseAway();
    runSession();
    for (int x = 3; x < 12; ++x) EXPECT_EQ(state.work.picture.at(x, 2), 0) << x;
    EXPECT_EQ(state.work.picture.at(2, 2), 9);
    EXPECT_EQ(state.work.picture.at(12, 2), 9);
}

TEST_F(MouseToolsTest, PencilOnACellOfTheCurrentColourChangesNothing) {
    state.work.picture.at(6, 6) = 0;
    stroke({{6, 6}});
    runSession();
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.work.picture.at(6, 6), 0);
}

// --- Fill

TEST_F(MouseToolsTest, FillGivesTheColourToTheClickedArea) {
    // A wall of colour 9 from top to bottom at column 8, painted as a user would.
    clickPaletteColour(9);
    for (int y = 0; y < 20; ++y) pressOnCell(8, y);
    releaseAway();
    clickTool(1);
    clickPaletteColour(50);
    click(driverXOfCell(12), yOfCell(3));
    runSession();

    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            int expected = x < 8 ? 0 : x == 8 ? 9 : 50;
            ASSERT_EQ(state.work.picture.at(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_TRUE(screenShowsPicture());
}

TEST_F(MouseToolsTest, FillOnTheCurrentColourChangesNothing) {
    clickTool(1);
    click(driverXOfCell(5), yOfCell(5));
    runSession();
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.work.picture.cells, std::vector<std::int16_t>(21 * 21, 0));
}

// --- Rectangles

struct RectangleCase {
    std::string name;
    int tool;
    int fromX, fromY, toX, toY;
    // Cells that get the colour: the whole rectangle, its border, or none.
    enum { whole, border, none } painted;
};

class RectangleDragTest : public MouseToolsTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleDragTest, PaintsTheRectangleOnRelease) {
    const RectangleCase& c = GetParam();
    clickTool(c.tool);
    clickPaletteColour(20);
    pressOnCell(c.fromX, c.fromY);
    pressOnCell((c.fromX + c.toX) / 2, c.fromY);
    holdOnCell(c.toX, c.toY);
    hoverOnCell(c.toX, c.toY);
    releaseAway();
    runSession();

    Rectangle r{c.fromX, c.fromY, c.toX, c.toY};
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            bool painted = c.painted == RectangleCase::whole    ? r.contains(x, y)
                           : c.painted == RectangleCase::border ? r.onBorder(x, y)
                                                                : false;
            ASSERT_EQ(state.work.picture.at(x, y), painted ? 20 : 0) << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{c.fromX, c.fromY, c.toX, c.toY}));
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_TRUE(pointerShown());
}

INSTANTIATE_TEST_SUITE_P(Tools, RectangleDragTest,
                         ::testing::Values(RectangleCase{"filled", 4, 2, 3, 6, 5, RectangleCase::whole},
                                           RectangleCase{"outlined", 5, 2, 3, 7, 9, RectangleCase::border},
                                           RectangleCase{"outlined_thin", 5, 4, 4, 4, 8, RectangleCase::border},
                                           RectangleCase{"filled_up_and_left", 4, 5, 5, 2, 2, RectangleCase::none},
                                           RectangleCase{"outlined_up_and_left", 5, 9, 9, 3, 4, RectangleCase::none},
                                           RectangleCase{"filled_left", 4, 9, 3, 4, 6, RectangleCase::none}),
                         [](const auto& info) { return info.param.name; });

// While the button is held the rubber band follows the pointer on the screen only: the outline
// to the new corner in the current colour, the old one erased.
TEST_F(MouseToolsTest, RubberBandFollowsThePointerOnTheScreenOnly) {
    clickTool(4);
    clickPaletteColour(20);
    state.work.picture.at(5, 5) = 7;
    drawCell(5, 5, 7);
    pressOnCell(2, 2);
    holdOnCell(5, 5);
    headless::call([] {
        Rectangle band{2, 2, 5, 5};
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                EXPECT_EQ(shownColour(x, y), band.onBorder(x, y) ? 20 : state.work.picture.at(x, y))
                    << "cell (" << x << ", " << y << ")";
        EXPECT_EQ(state.work.picture.at(5, 5), 7);
        EXPECT_EQ(state.work.modifiedFlag, 'F');
    });
    holdOnCell(3, 4);
    headless::call([] {
        Rectangle band{2, 2, 3, 4};
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                EXPECT_EQ(shownColour(x, y), band.onBorder(x, y) ? 20 : state.work.picture.at(x, y))
                    << "cell (" << x << ", " << y << ")";
    });
    hoverOnCell(3, 4);
    releaseAway();
    runSession();
    EXPECT_EQ(state.work.picture.at(5, 5), 7);
    EXPECT_EQ(state.work.picture.at(3, 4), 20);
    EXPECT_TRUE(screenShowsPicture());
}

// --- Selection

TEST_F(MouseToolsTest, SelectingThreeByThreeLeavesAFlickeringOutline) {
    state.work.picture.at(3, 3) = 44;
    state.work.picture.at(2, 2) = 45;
    drawAllCells();
    clickTool(3);
    pressOnCell(2, 2);
    holdOnCell(4, 4);
    hoverOnCell(4, 4);
    runSession();

    EXPECT_EQ(state.paint.areaSelected, 'T');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{2, 2, 4, 4}));
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.work.picture.at(2, 2), 45);
    Rectangle outline{2, 2, 4, 4};
    std::set<int> highlights;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            int shown = shownColour(x, y);
            if (outline.onBorder(x, y)) {
                EXPECT_GE(shown, 90) << "cell (" << x << ", " << y << ")";
                EXPECT_LE(shown, 100) << "cell (" << x << ", " << y << ")";
                highlights.insert(shown);
            } else {
                EXPECT_EQ(shown, state.work.picture.at(x, y)) << "cell (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(highlights.size(), 1u) << "each border cell takes its own random colour";
}

TEST_F(MouseToolsTest, SelectingLessThanThreeByThreeSelectsNothing) {
    state.work.picture.at(3, 4) = 44;
    drawAllCells();
    clickTool(3);
    pressOnCell(2, 2);
    holdOnCell(3, 5);
    hoverOnCell(3, 5);
    runSession();
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_TRUE(screenShowsPicture());
}

// A new drag erases the old outline at its first press, but the old selection holds until the
// new drag is finished.
TEST_F(MouseToolsTest, NewDragErasesTheOldOutlineAndKeepsTheSelectionUntilReleased) {
    state.work.picture.at(2, 4) = 33;
    drawAllCells();
    clickTool(3);
    pressOnCell(2, 2);
    holdOnCell(6, 6);
    hoverOnCell(6, 6);
    hoverOnCell(15, 15);
    settle();
    headless::call([] { EXPECT_EQ(state.paint.areaSelected, 'T'); });
    holdOnCell(12, 12);
    headless::call([] {
        EXPECT_EQ(state.paint.areaSelected, 'T');
        EXPECT_EQ(state.paint.dragActive, 'T');
        const Rectangle old{2, 2, 6, 6};
        for (int x = old.x1; x <= old.x2; ++x)
            for (int y = old.y1; y <= old.y2; ++y)
                EXPECT_EQ(shownColour(x, y), state.work.picture.at(x, y)) << "cell (" << x << ", " << y << ")";
    });
    holdOnCell(13, 13);
    hoverOnCell(13, 13);
    runSession();
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{12, 12, 13, 13}));
    EXPECT_TRUE(screenShowsPicture());
}

// --- Drags released outside the picture

TEST_F(MouseToolsTest, DragReleasedOutsideThePictureEndsOverTheNextCell) {
    clickTool(4);
    clickPaletteColour(20);
    pressOnCell(3, 3);
    holdOnCell(8, 8);
    releaseAway();
    settle();
    headless::call([] {
        EXPECT_EQ(state.paint.dragActive, 'T');
        EXPECT_EQ(state.work.picture.at(3, 3), 0);
    });
    hoverOnCell(10, 12);
    releaseAway();
    runSession();
    EXPECT_EQ(state.paint.dragActive, 'F');
    EXPECT_EQ((std::array{state.paint.selX2, state.paint.selY2}), (std::array{10, 12}));
    const Rectangle painted{3, 3, 10, 12};
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(state.work.picture.at(x, y), painted.contains(x, y) ? 20 : 0)
                << "cell (" << x << ", " << y << ")";
    EXPECT_TRUE(screenShowsPicture());
}

// The division truncates toward zero, so up to 4 pixels left of or above the canvas still count as
// column or row 0; further out the drag goes on.
TEST_F(MouseToolsTest, ReleaseJustOutsideTheCanvasEndsAtTheFirstColumnOrRow) {
    struct Case {
        int screenX, screenY;
        bool finished;
        int cornerX, cornerY;
    };
    const Case cases[] = {
        {36, 60, true, 0, 2},  {35, 60, false, 0, 0}, {60, 44, true, 4, 0},
        {60, 43, false, 0, 0}, {36, 44, true, 0, 0},  {38, 150, false, 0, 0},
    };
    clickTool(4);
    for (const Case& c : cases) {
        SCOPED_TRACE("release at screen (" + std::to_string(c.screenX) + ", " + std::to_string(c.screenY) + ")");
        pressOnCell(0, 0);
        holdOnCell(5, 5);
        headless::moveMouseToPixel(c.screenX, c.screenY);
        settle();
        headless::call([c] {
            EXPECT_EQ(state.paint.dragActive, c.finished ? 'F' : 'T');
            if (c.finished) {
                EXPECT_EQ((std::array{state.paint.selX2, state.paint.selY2}), (std::array{c.cornerX, c.cornerY}));
            }
        });
        hoverOnCell(1, 1);  // ends a drag still active for the next case
        runSession();
        ASSERT_EQ(state.paint.dragActive, 'F');
    }
}

// The corners of the last rectangle outlive a change to a smaller picture. The next drag's first
// press erases the old outline only where it lies in the picture: the cells beyond have no stored
// colour, and drawing them would put squares beside the canvas.
TEST_F(MouseToolsTest, OldOutlineBeyondAShrunkPictureIsNotDrawn) {
    clickTool(4);
    clickPaletteColour(20);
    pressOnCell(15, 15);
    holdOnCell(18, 18);
    hoverOnCell(18, 18);
    settle();
    BlockImage besideCanvas;
    headless::call([&] {
        resizePicture(10, 10);  // as the size menu does; the new canvas spans (65, 73)-(114, 122)
        captureBlock(115, 22, 168, 173, besideCanvas);
    });
    headless::moveMouse(2 * (65 + 5 * 2 + 2), 73 + 5 * 2 + 2, true);
    headless::moveMouse(2 * (65 + 5 * 2 + 2), 73 + 5 * 2 + 2);
    settle();
    BlockImage after;
    headless::call([&] { captureBlock(115, 22, 168, 173, after); });
    runSession();
    EXPECT_EQ(after, besideCanvas);
    EXPECT_EQ((std::array{state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}),
              (std::array{2, 2, 2, 2}));
    EXPECT_EQ(state.work.picture.at(2, 2), 20);
}

// --- Colour picking and replacing

TEST_F(MouseToolsTest, RightClickPicksTheColourUnderThePointer) {
    state.work.picture.at(0, 4) = 77;
    state.work.picture.at(7, 9) = 78;
    drawAllCells();
    struct Case {
        int driverX, y, colour;
    };
    // Driver x 80 is the canvas's first pixel column, which the right button leaves out.
    const Case cases[] = {{driverXOfCell(7), yOfCell(9), 78}, {81, yOfCell(4), 77}, {80, yOfCell(4), 3}};
    for (const Case& c : cases) {
        clickPaletteColour(3);
        headless::moveMouse(c.driverX, c.y, false, true);
        releaseAway();
        settle();
        headless::call([c] {
            EXPECT_EQ(state.paint.currentColour, c.colour) << "right click at (" << c.driverX << ", " << c.y << ")";
        });
    }
    runSession();
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

// With the replace tool a click on the strip recolours the cells of the colour that was current
// before; clicking the colour that is current already replaces the unchanged previous colour,
// which right after a rebuild is the current colour + 5.
struct ReplaceCase {
    std::string name;
    int clicked, replaced;
};

class ReplaceToolTest : public MouseToolsTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceToolTest, RecoloursThePreviousColour) {
    const ReplaceCase& c = GetParam();
    ASSERT_EQ(state.paint.previousColour, 5);
    for (int x = 0; x < 20; ++x) state.work.picture.at(x, x % 3) = 5;
    state.work.picture.at(19, 19) = 12;
    drawAllCells();
    Picture before = state.work.picture;
    clickTool(2);
    click(driverXOfCell(4), yOfCell(4));  // the canvas does nothing with this tool
    clickPaletteColour(c.clicked);
    runSession();
    EXPECT_EQ(state.paint.currentColour, c.clicked);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            int old = before.at(x, y);
            ASSERT_EQ(state.work.picture.at(x, y), old == c.replaced ? c.clicked : old)
                << "cell (" << x << ", " << y << ")";
        }
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    EXPECT_TRUE(screenShowsPicture());
}

INSTANTIATE_TEST_SUITE_P(Clicks, ReplaceToolTest,
                         ::testing::Values(ReplaceCase{"new_colour", 6, 0}, ReplaceCase{"current_colour", 0, 5}),
                         [](const auto& info) { return info.param.name; });

// Both buttons on the canvas: the right button picks the colour only when the left button's part
// went on. The pencil on a cell of the current colour ends the pass; the replace tool does nothing
// on the canvas and goes on.
TEST_F(MouseToolsTest, BothButtonsOnTheCanvasPickOnlyWhenTheLeftPartGoesOn) {
    state.work.picture.at(4, 4) = 61;
    drawAllCells();
    headless::moveMouse(driverXOfCell(6), yOfCell(6), true, true);
    releaseAway();
    settle();
    headless::call([] {
        EXPECT_EQ(state.paint.currentColour, 0);
        EXPECT_EQ(state.work.modifiedFlag, 'F');
        EXPECT_TRUE(screenShowsPicture());
    });
    clickTool(2);
    headless::moveMouse(driverXOfCell(4), yOfCell(4), true, true);
    releaseAway();
    runSession();
    EXPECT_EQ(state.paint.currentColour, 61);
    EXPECT_EQ(state.work.picture.at(4, 4), 61);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

// --- Tool column

TEST_F(MouseToolsTest, ToolColumnChoosesTheToolUnderThePointer) {
    struct Case {
        int mouseY, tool;
    };
    const Case cases[] = {{21, 0}, {45, 1}, {60, 2}, {79, 2}, {80, 3}, {110, 4}, {139, 5}};
    for (const Case& c : cases) {
        click(351, c.mouseY);
        settle();
        headless::call([c] { EXPECT_EQ(state.paint.currentTool, c.tool) << "at row " << c.mouseY; });
    }
    runSession();
    EXPECT_TRUE(screenMatchesGolden("tools_chosen"));
}

// --- Menu bar and tiling button

TEST_F(MouseToolsTest, MenuBarOpensTheMenuUnderThePointer) {
    auto screenBefore = headless::screenPixels();
    struct Case {
        int mouseX, menu;
    };
    for (Case c : {Case{149, 0}, Case{150, 1}, Case{279, 2}}) {
        click(c.mouseX, 5);
        headless::wait(0.3);
        headless::call([c] {
            // The first item's highlight bar, right of its text, shows which menu is open.
            for (int m = 0; m < 3; ++m)
                EXPECT_EQ(getPixel(65 * m + 69, 17) == 26, m == c.menu) << "mouseX " << c.mouseX << ", menu " << m;
        });
        headless::pressKey(std::string(1, 27));
        headless::wait(0.3);
    }
    runSession();
    EXPECT_EQ(headless::screenPixels(), screenBefore) << "each menu closed and put the screen back";
}

TEST_F(MouseToolsTest, TilingButtonSwitchesTheTiledPreview) {
    click(420, 165);
    settle();
    headless::call([] { EXPECT_EQ(state.screen.tilingOn, 'T'); });
    click(420, 165);
    settle();
    runSession();
    EXPECT_EQ(state.screen.tilingOn, 'F');
    EXPECT_TRUE(pointerShown());
}

// --- Coordinate display

TEST_F(MouseToolsTest, HoverOnTheFirstPixelColumnOrRowLeavesTheCoordinatesButAClickShowsThem) {
    hoverOnCell(3, 7);
    settle();
    headless::call([] {
        EXPECT_TRUE(coordinatesShow(3, 7));
        EXPECT_EQ((std::array{state.paint.lastCellX, state.paint.lastCellY}), (std::array{3, 7}));
    });
    headless::moveMouseToPixel(originX, yOfCell(9));
    settle();
    headless::moveMouseToPixel(originX + 5 * 12 + 1, originY);
    settle();
    headless::call([] {
        EXPECT_TRUE(coordinatesShow(3, 7));
        EXPECT_EQ((std::array{state.paint.lastCellX, state.paint.lastCellY}), (std::array{3, 7}));
    });
    headless::moveMouseToPixel(originX, yOfCell(9), true);
    headless::moveMouseToPixel(originX, yOfCell(9));
    settle();
    headless::call([] {
        EXPECT_TRUE(coordinatesShow(0, 9));
        EXPECT_EQ((std::array{state.paint.lastCellX, state.paint.lastCellY}), (std::array{3, 7}));
    });
    runSession();
}

// --- Palette-load button

TEST_F(MouseToolsTest, RightClickOnThePaletteLoadButtonRestoresTheDefaultPalette) {
    state.work.palette[3 * 40] = 1;
    setColourRegister(40, 1, 2, 3);
    headless::moveMouse(paletteLoadX, paletteLoadY, false, true);
    releaseAway();
    runSession();
    EXPECT_EQ(state.work.palette[3 * 40], defaultPalette[3 * 40]);
    EXPECT_EQ(headless::colourRegister(40),
              (std::array{defaultPalette[3 * 40], defaultPalette[3 * 40 + 1], defaultPalette[3 * 40 + 2]}));
}

TEST_F(MouseToolsTest, LeftClickOnThePaletteLoadButtonAsksFirst) {
    auto screenBefore = headless::screenPixels();
    setColourRegister(40, 1, 2, 3);
    headless::moveMouse(paletteLoadX, paletteLoadY, true);
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("tools_palette_question")); });
    headless::pressKey("n");
    headless::wait(0.2);
    releaseAway();
    runSession();
    EXPECT_EQ(headless::colourRegister(40), (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(headless::screenPixels(), screenBefore);
}

// After "Ja" the chooser lists the PAL files; the chosen one becomes the palette, and giving up
// in the chooser leaves the palette alone.
TEST_F(MouseToolsTest, PaletteLoadButtonLoadsTheChosenPaletteFile) {
    std::string bytes(768, '\0');
    bytes[3 * 40] = 10, bytes[3 * 40 + 1] = 20, bytes[3 * 40 + 2] = 30;
    writeFile("ROD.PAL", bytes);
    struct Case {
        std::string chooserKey;
        std::array<std::uint8_t, 3> entry40;
    };
    const std::array<std::uint8_t, 3> defaultEntry{defaultPalette[120], defaultPalette[121], defaultPalette[122]};
    for (const Case& c : {Case{std::string(1, 27), defaultEntry}, Case{"\r", {10, 20, 30}}}) {
        headless::moveMouse(paletteLoadX, paletteLoadY, true);
        headless::wait(0.5);
        headless::pressKey("j");
        headless::wait(0.5);
        headless::pressKey(c.chooserKey);
        headless::wait(0.2);
        releaseAway();
        settle();
        headless::call([c] { EXPECT_EQ(headless::colourRegister(40), c.entry40); });
    }
    runSession();
    EXPECT_EQ(state.work.palette[120], 10);
}

// A text palette the load cannot read gets the load's message box; the palette stays.
TEST_F(MouseToolsTest, PaletteLoadButtonRefusesAnUnreadableTextPaletteInItsMessageBox) {
    writeFile("HUS-JASC.PAL", "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n");
    headless::moveMouse(paletteLoadX, paletteLoadY, true);
    headless::wait(0.5);
    headless::pressKey("j");
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("tools_text_palette_refused")); });
    headless::wait(3);
    releaseAway();
    runSession();
    EXPECT_EQ(state.work.palette, defaultPalette);
}

}  // namespace

namespace {

// A row the canvas presses would call through a null procedure, or an icon pair that overlaps
// another tool's or the buttons', is a fault of the table itself.
TEST(ToolTable, EveryRowHasItsProceduresAndAnIconPairOfItsOwn) {
    std::set<int> slots;
    for (const Tool& tool : tools) {
        EXPECT_TRUE(tool.dragsRectangle ? tool.finishRectangle != nullptr : tool.press != nullptr);
        EXPECT_TRUE(slots.insert(tool.iconSlot).second && slots.insert(tool.iconSlot + 1).second);
        EXPECT_LT(tool.iconSlot + 1, iconButton);
    }
}

}  // namespace
