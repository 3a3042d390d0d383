// SPDX-License-Identifier: MIT
// The pixel-perfect pencil (P) through the main loop: the corner of each L a stroke makes gets back
// the colour it had before the stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/mouse_tools_test_support.h"

using namespace mouse_tools_test;

namespace {

// A key with the loop idle around it: a text drawn while it waits (the colour panel's number, the
// rebuilt screen) would discard it.
void pressKeyAlone(const KeyCode& key) {
    settle();
    headless::pressKey(key);
    settle();
}

using Cells = std::vector<std::array<int, 2>>;

struct PixelPerfectCase {
    std::string name;
    bool pixelPerfect;
    Cells passes;   // the cells under the pointer, pass by pass
    Cells painted;  // every cell of colour 9 afterwards; the others keep colour 3
};

class PixelPerfectTest : public MouseToolsTest, public ::testing::WithParamInterface<PixelPerfectCase> {};

TEST_P(PixelPerfectTest, TakesBackTheCornersOfTheStroke) {
    const PixelPerfectCase& c = GetParam();
    headless::call([] {
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) state.work.picture.at(x, y) = 3;
        drawAllCells();
    });
    if (c.pixelPerfect) pressKeyAlone("p");
    clickPaletteColour(9);
    for (auto [x, y] : c.passes) holdOnCell(x, y);
    releaseAway();
    settle();
    headless::call([] { EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u) << "the stroke is one step"; });
    pressKeyAlone("\x1a");  // Ctrl+Z
    Picture undone;
    headless::call([&] { undone = state.work.picture; });
    pressKeyAlone("\x19");  // Ctrl+Y
    runSession();

    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            bool painted = std::find(c.painted.begin(), c.painted.end(), std::array{x, y}) != c.painted.end();
            EXPECT_EQ(state.work.picture.at(x, y), painted ? 9 : 3) << c.name << ": cell (" << x << ", " << y << ")";
            EXPECT_EQ(undone.at(x, y), 3) << c.name << ": undone cell (" << x << ", " << y << ")";
        }
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_EQ(state.modes.pixelPerfect, c.pixelPerfect);
}

INSTANTIATE_TEST_SUITE_P(
    , PixelPerfectTest,
    ::testing::Values(
        PixelPerfectCase{"AnL", true, {{5, 5}, {6, 5}, {6, 6}}, {{5, 5}, {6, 6}}},
        PixelPerfectCase{"AnLWithTheModeOff", false, {{5, 5}, {6, 5}, {6, 6}}, {{5, 5}, {6, 5}, {6, 6}}},
        PixelPerfectCase{"AStaircase",
                         true,
                         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}},
                         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        PixelPerfectCase{
            "AStraightRun", true, {{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}}, {{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}}},
        // A step to the side and back is no L: both cells stay.
        PixelPerfectCase{"ThereAndBack", true, {{9, 9}, {10, 9}, {9, 9}}, {{9, 9}, {10, 9}}},
        // The pointer leaps a cell diagonally three times: the joined stroke steps
        // to the side and down between, and each step's corner goes back.
        PixelPerfectCase{
            "JoinedAcrossSkippedCells", true, {{10, 10}, {13, 13}}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
        // An L and then a turn the other way round the same corner cell.
        PixelPerfectCase{"TwoTurns", true, {{4, 14}, {4, 15}, {5, 15}, {6, 15}, {6, 16}}, {{4, 14}, {5, 15}, {6, 16}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
