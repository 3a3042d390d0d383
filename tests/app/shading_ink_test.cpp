// SPDX-License-Identifier: MIT
// The shading ink (I) and the used colours (U) through the main loop.
#include <string>
#include <vector>

#include "app/palette_commands_test_support.h"

using namespace palette_test;

namespace {

inline void pressOnCell(int cx, int cy) { headless::moveMouse(driverXOfCell(cx), yOfCell(cy), true); }

std::vector<int> firstRow(int cells) {
    std::vector<int> row;
    for (int x = 0; x < cells; ++x) row.push_back(state.work.picture.at(x, 0));
    return row;
}

struct InkCase {
    std::string name;
    KeyModifiers held;            // at the stroke's press
    std::vector<int> stroke;      // the columns of row 0 the stroke passes, in order
    std::vector<int> firstCells;  // the first ten cells of row 0 afterwards
};

class ShadingInkTest : public PaletteCommandsTest, public ::testing::WithParamInterface<InkCase> {};

// Row 0 starts 10 11 12 13 14 15 16 17 9 18: the range 10..17 marked, then one stroke.
TEST_P(ShadingInkTest, AStrokeMovesEachCellOfTheRangeOnceAndStopsAtTheEnd) {
    const InkCase& c = GetParam();
    putUpSamplePicture();
    markRange(10, 17);
    pressKeyAlone("i");
    headless::call([] { EXPECT_TRUE(state.modes.shadingInk); });
    headless::holdModifiers(c.held);
    for (int x : c.stroke) pressOnCell(x, 0);
    headless::holdModifiers({});
    moveAway();
    settle();
    runSession();
    EXPECT_EQ(firstRow(10), c.firstCells);
    EXPECT_EQ(state.undoHistory.undoSteps.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, ShadingInkTest,
    ::testing::Values(
        InkCase{"UpwardAlongTheRow", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 17, 9, 18}},
        InkCase{"CtrlAtThePressGoesDown", {false, true}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                {10, 10, 11, 12, 13, 14, 15, 16, 9, 18}},
        // Back and forth over the same cells: each moves once.
        InkCase{"TwiceOverACellMovesItOnce", {}, {1, 2, 3, 2, 1, 2, 3}, {10, 12, 13, 14, 14, 15, 16, 17, 9, 18}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PaletteCommandsTest, TheInkWithoutARangeSaysSoOnceAndPaintsNothing) {
    putUpSamplePicture();
    pressKeyAlone("I");
    WorkState before;
    headless::call([&] { before = state.work; });
    pressOnCell(0, 0);
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("palette_ink_no_range")); });
    headless::wait(2);
    std::vector<std::uint8_t> afterMessage;
    headless::call([&] { afterMessage = headless::screenPixels(); });
    pressOnCell(1, 0);
    pressOnCell(2, 0);
    settle();
    headless::call([&] { EXPECT_TRUE(sameButForCoordinates(afterMessage)) << "the stroke showed the message again"; });
    moveAway();
    runSession();
    EXPECT_EQ(state.work.picture.cells, before.picture.cells);
}

TEST_F(PaletteCommandsTest, UShowsTheUsedEntriesUntilAClickThatPaintsNothing) {
    putUpSamplePicture();
    settle();
    std::vector<std::uint8_t> before;
    headless::call([&] { before = headless::screenPixels(); });
    pressKeyAlone("u");
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("palette_used_colours")); });
    clickAt(driverXOfCell(5), yOfCell(5));  // the pencil is the tool: the click only ends the notice
    settle();
    moveAway();
    settle();
    runSession();
    EXPECT_TRUE(sameButForCoordinates(before));
    EXPECT_EQ(state.work.picture.at(5, 5), 0);
    EXPECT_TRUE(state.undoHistory.undoSteps.empty());
}

}  // namespace
