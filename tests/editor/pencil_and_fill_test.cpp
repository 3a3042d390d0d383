// SPDX-License-Identifier: MIT
// Tests of mouse editing: sessions of the pencil's strokes, joined across fast moves, and of the
// fill, through the main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "editor/mouse_tools_test_support.h"

using namespace mouse_tools_test;

namespace {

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

}  // namespace
