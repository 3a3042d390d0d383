// SPDX-License-Identifier: MIT
// Tests of mouse editing: sessions of colour picking, of the replace tool and of the
// palette-load button through the main loop.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "editor/mouse_tools_test_support.h"
#include "files/palette.h"

using namespace mouse_tools_test;

namespace {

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
