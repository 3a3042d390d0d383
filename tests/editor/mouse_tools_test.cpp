// SPDX-License-Identifier: MIT
// Tests of mouse editing: tables of the screen regions the buttons act on and of the tools, and
// sessions through the main loop on the tool column, the menu bar, the tiling button and the
// coordinate display.
#include "editor/mouse_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "editor/mouse_tools_test_support.h"

using namespace mouse_tools_test;

namespace {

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

// A press held still asks for the same cell on every pass; the display a new screen draws is
// there all the same.
TEST_F(MouseToolsTest, TheCoordinatesOfAHeldPressShowAgainOnAScreenBuiltAnew) {
    holdOnCell(0, 0);
    headless::call([] {
        buildEditorScreen();
        EXPECT_TRUE(coordinatesShow(0, 0));
    });
    holdOnCell(4, 6);
    headless::call([] { EXPECT_TRUE(coordinatesShow(4, 6)); });
    releaseAway();
    runSession();
}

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
