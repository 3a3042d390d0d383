// SPDX-License-Identifier: MIT
// The grid's lines over the canvas's cells (G): where they lie, their colours, the cells too
// small for them, and presses that map to cells as without them.
#include <gtest/gtest.h>

#include <vector>

#include "core/screen_layout.h"
#include "editor/contrast.h"
#include "editor/mouse_tools_test_support.h"
#include "editor/zoom_test_support.h"

using namespace zoom_test;

namespace {

// Whether two screens differ only in the row of the modes' marks.
::testing::AssertionResult sameButTheMarks(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            bool marks = x >= modeMarksOrigin.x && y >= modeMarksOrigin.y && y <= modeMarksOrigin.y + 10;
            if (!marks && a[y * screenWidth + x] != b[y * screenWidth + x])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    return ::testing::AssertionSuccess();
}

// A 20 × 20 picture of dark and light colours: the pattern's with the palette's darkest and
// lightest entries in every third cell.
void showDarkAndLightPicture() {
    ContrastColours colours = contrastColours();
    allocatePicture(state.work.picture, 20, 20);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            state.work.picture.at(x, y) = static_cast<std::int16_t>((x + y) % 3 == 0   ? colours.darkest
                                                                    : (x + y) % 3 == 1 ? colours.lightest
                                                                                       : patternColour(x, y));
    showResizedPicture();
}

TEST_F(ZoomTest, GridLinesTakeEachCellsRightColumnAndBottomRowInAColourThatStandsOut) {
    showDarkAndLightPicture();
    ContrastColours colours = contrastColours();
    headless::pressKey("g");
    playScript();
    ASSERT_TRUE(state.modes.gridOn);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            int colour = state.work.picture.at(x, y), left = 40 + 5 * x, top = 48 + 5 * y;
            int line = colour == colours.darkest    ? colours.lightest
                       : colour == colours.lightest ? colours.darkest
                                                    : standOutColour(colour);
            for (int i = 0; i < 5; ++i) {
                ASSERT_EQ(getPixel(left + 4, top + i), line) << "cell (" << x << ", " << y << ")";
                ASSERT_EQ(getPixel(left + i, top + 4), line) << "cell (" << x << ", " << y << ")";
            }
            ASSERT_EQ(getPixel(left, top), colour);
            ASSERT_EQ(getPixel(left + 3, top + 3), colour);
            ASSERT_EQ(getPixel(205 + x, 25 + y), colour) << "the preview has no grid";
        }
    EXPECT_TRUE(screenMatchesGolden("grid_on"));
}

TEST_F(ZoomTest, GridOverTheZoomedView) {
    showPatternPicture(100, 100);
    moveAway();
    settle();
    headless::pressKey("g");
    settle();
    headless::pressKey("z");
    playScript();
    EXPECT_TRUE(screenMatchesGolden("grid_zoomed"));
}

// Cells of 4 pixels (a side of 31 to 37) take the lines; of 3 pixels or fewer they do not.
TEST_F(ZoomTest, GridNeedsCellsOfFourPixels) {
    for (auto [side, drawn] : {std::pair{37, true}, {38, false}, {100, false}}) {
        showPatternPicture(side, side);
        auto before = headless::screenPixels();
        headless::pressKey("G");
        playScript();
        EXPECT_EQ(static_cast<bool>(sameButTheMarks(headless::screenPixels(), before)), !drawn) << side;
        headless::pressKey("G");
        playScript();
        EXPECT_EQ(headless::screenPixels(), before) << "G again takes the lines away, side " << side;
    }
}

// A press on a line is a press on the cell it belongs to; the line stays over the painted cell.
TEST_F(ZoomTest, PressesMapToCellsAsWithoutTheGrid) {
    showPatternPicture(20, 20);
    headless::pressKey("g");
    settle();
    mouse_tools_test::clickPaletteColour(4);
    clickAt(2 * (40 + 5 * 3 + 4), 48 + 5 * 3 + 4);  // the corner where cell (3, 3)'s two lines meet
    mouse_tools_test::clickTool(3);
    headless::moveMouse(2 * (40 + 5 * 7 + 4), 48 + 5 * 2 + 1, false, true);  // the line of cell (7, 2)
    moveAway();
    playScript();
    EXPECT_EQ(getPixel(40 + 5 * 3 + 4, 48 + 5 * 3 + 2), standOutColour(4));
    EXPECT_EQ(state.paint.currentColour, patternColour(7, 2));
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(state.work.picture.at(x, y), x == 3 && y == 3 ? 4 : patternColour(x, y)) << x << "," << y;
}

}  // namespace
