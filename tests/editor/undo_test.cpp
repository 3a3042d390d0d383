// SPDX-License-Identifier: MIT
// Tests of undo and redo: scripted sessions through the main loop that check what makes a step,
// what drops the redo steps and where the keys act.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/picture_formats.h"
#include "editor/undo_test_support.h"
#include "files/bin.h"
#include "platform/keys.h"

using namespace undo_test;

namespace {

// --- What makes a step

TEST_F(UndoTest, ActionsThatChangeNothingMakeNoStep) {
    paintStartPicture(20, 20);
    const Picture start = state.work.picture;
    clickPaletteColour(4);
    clickCell(0, 1);  // the one step
    clickCell(0, 1);  // the cell has the colour already
    clickTool(1);
    clickCell(0, 1);               // a fill of the colour the cell has
    dragRectangle(3, 1, 1, 5, 5);  // a selection
    resizeTo(1);                   // 20 × 20 again
    saveUnderTheOfferedName(64);   // as BIN
    clickPaletteColour(150);       // the replace tool, with a previous colour that no cell has
    clickPaletteColour(4);
    clickTool(2);
    clickPaletteColour(4);
    releaseAway();
    runSession();
    ASSERT_EQ(state.work.picture.at(0, 1), 4);
    ASSERT_TRUE(std::filesystem::exists("Navnl\xC3\xB8s.BIN")) << "the save ran";

    pressCtrl('Z');
    runSession();
    EXPECT_TRUE(picturesEqual(state.work.picture, start));
    state.work.picture.at(10, 10) = 99;  // no further undo may put back a picture
    pressCtrl('Z');
    runSession();
    EXPECT_EQ(state.work.picture.at(10, 10), 99);
}

TEST_F(UndoTest, UndoAndRedoWithNothingToDoChangeNothing) {
    paintStartPicture(20, 20);
    state.paint.areaSelected = 'T';
    state.paint.selX1 = 1, state.paint.selY1 = 1, state.paint.selX2 = 5, state.paint.selY2 = 5;
    const Picture start = state.work.picture;
    releaseAway();
    pressCtrl('Z');
    pressCtrl('Y');
    runSession();
    EXPECT_TRUE(picturesEqual(state.work.picture, start));
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_EQ(state.paint.areaSelected, 'T');
}

TEST_F(UndoTest, StrokesAreStepsOfTheirOwnAndANewActionDropsTheRedoSteps) {
    paintStartPicture(20, 20);
    const Picture start = state.work.picture;
    clickPaletteColour(4);
    holdOnCell(0, 1);
    holdOnCell(1, 1);
    releaseAway();
    holdOnCell(0, 2);
    holdOnCell(1, 2);
    releaseAway();
    runSession();
    const Picture twoStrokes = state.work.picture;

    pressCtrl('Z');
    runSession();
    EXPECT_EQ(state.work.picture.at(0, 1), 4);
    EXPECT_EQ(state.work.picture.at(1, 1), 4);
    EXPECT_EQ(state.work.picture.at(0, 2), 0);
    EXPECT_EQ(state.work.picture.at(1, 2), 0);

    clickCell(0, 3);  // a new action: the second stroke can no longer be redone
    pressCtrl('Y');
    runSession();
    EXPECT_EQ(state.work.picture.at(0, 3), 4);
    EXPECT_EQ(state.work.picture.at(0, 2), 0);

    pressCtrl('Z');
    pressCtrl('Z');
    runSession();
    EXPECT_TRUE(picturesEqual(state.work.picture, start));
    pressCtrl('Y');
    pressCtrl('Y');
    pressCtrl('Y');  // nothing more to redo
    runSession();
    EXPECT_EQ(state.work.picture.at(0, 3), 4);
    EXPECT_EQ(state.work.picture.at(0, 2), 0);
    EXPECT_FALSE(picturesEqual(state.work.picture, twoStrokes));
}

// The menu opened by a stroke held onto its title takes over the press: the stroke ends there,
// and the command chosen in the menu is a step of its own.
TEST_F(UndoTest, StrokeHeldOntoTheMenuBarEndsBeforeTheCommand) {
    paintStartPicture(20, 20);
    const Picture start = state.work.picture;
    clickPaletteColour(4);
    holdOnCell(0, 1);
    holdOnCell(1, 1);
    const int editMenuX = menuPointerStart(1).x, mirrorY = menuItemText(1, 1).y;
    headless::moveMouse(editMenuX, 5, true);  // onto "Rediger"
    settle();
    headless::moveMouse(editMenuX, 5);
    headless::wait(0.1);
    headless::moveMouse(editMenuX, mirrorY);  // " Spejlvend"
    headless::wait(0.1);
    headless::moveMouse(editMenuX, mirrorY, true);
    releaseAway();
    runSession();
    ASSERT_EQ(state.work.picture.at(19, 1), 4) << "the picture was mirrored";

    pressCtrl('Z');
    runSession();
    EXPECT_EQ(state.work.picture.at(0, 1), 4);
    EXPECT_EQ(state.work.picture.at(1, 1), 4);
    EXPECT_EQ(state.work.picture.at(19, 1), start.at(19, 1));
    pressCtrl('Z');
    runSession();
    EXPECT_TRUE(picturesEqual(state.work.picture, start));
}

TEST_F(UndoTest, TheHundredAndFirstStepDropsTheFirst) {
    clickPaletteColour(4);
    for (int i = 0; i < 101; ++i) clickCell(i % 20, i / 20);
    for (int i = 0; i < 101; ++i) pressCtrl('Z');
    runSession();
    EXPECT_EQ(state.work.picture.at(0, 0), 4) << "the first step is gone, so it cannot be undone";
    for (int i = 1; i < 101; ++i) EXPECT_EQ(state.work.picture.at(i % 20, i / 20), 0) << "step " << i + 1;
}

// Undoing an open gives back the name and palette from before it, so the save offered next
// writes the old drawing under its own name, in its own colours, and leaves the opened file alone.
TEST_F(UndoTest, UndoOfAnOpenPutsBackTheNameAndPaletteTheNextSaveWrites) {
    PaletteTable green = defaultPalette;
    green[3 * 4] = 0, green[3 * 4 + 1] = 63, green[3 * 4 + 2] = 0;
    PictureCells opened = blankPicture(10, 10);
    opened.cells.assign(100, 9);
    auto binBytes = binFileBytes(green, opened);
    writeFile("A.BIN", std::string(binBytes.begin(), binBytes.end()));

    releaseAway();
    clickPaletteColour(4);
    clickCell(3, 3);
    pressKeyAlone(extendedKey(scanF4));  // F4, asked over the drawing
    pressKeyAlone("j");
    headless::wait(0.2);
    pressKeyAlone("\r");
    headless::wait(1);
    headless::call([] { ASSERT_EQ(state.work.picture.width, 10) << "A.BIN was opened"; });
    pressCtrl('Z');
    saveUnderTheOfferedName(64);  // F6
    runSession();

    EXPECT_EQ(readFile("A.BIN"), std::string(binBytes.begin(), binBytes.end()));
    PictureCells drawing = blankPicture(20, 20);
    drawing.cells[3 * 20 + 3] = 4;
    auto saved = binFileBytes(defaultPalette, drawing);
    EXPECT_EQ(readFile("Navnl\xC3\xB8s.BIN"), std::string(saved.begin(), saved.end()));
    EXPECT_EQ(headless::colourRegister(4), (std::array<std::uint8_t, 3>{42, 0, 0}));
}

// --- The keys and the rest of the state

TEST_F(UndoTest, UndoAfterASaveMakesNewAskAgain) {
    paintStartPicture(20, 20);
    const Picture start = state.work.picture;
    clickPaletteColour(4);
    clickCell(0, 1);
    saveUnderTheOfferedName(63);  // as BSV
    headless::call([] { EXPECT_EQ(state.work.modifiedFlag, 'F'); });
    pressCtrl('Z');
    pressKeyAlone(extendedKey(scanF2));  // New now asks; "Nej" keeps the picture
    pressKeyAlone("n");
    runSession();
    ASSERT_TRUE(std::filesystem::exists("Navnl\xC3\xB8s.BSV")) << "the save ran";
    EXPECT_TRUE(picturesEqual(state.work.picture, start));
    EXPECT_EQ(state.work.modifiedFlag, 'T');
}

TEST_F(UndoTest, UndoDropsTheSelectedArea) {
    paintStartPicture(20, 20);
    clickPaletteColour(4);
    clickCell(0, 1);
    dragRectangle(3, 2, 2, 9, 8);
    headless::call([] { EXPECT_EQ(state.paint.areaSelected, 'T'); });
    pressCtrl('Z');
    chooseMenuItem(1, 0);  // crop: only the message, as there is no selection
    headless::wait(2);
    runSession();
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(state.work.picture.at(0, 1), 0);
    EXPECT_TRUE(screenIsRebuilt()) << "no outline is left on the canvas";
}

// The text entry, the menu and the move operation read their own keys: Ctrl+Z there is ignored,
// and the step is still there for the main loop's Ctrl+Z.
TEST_F(UndoTest, CtrlZInADialogOrAMenuOrAMoveDoesNothing) {
    paintStartPicture(20, 20);
    const Picture start = state.work.picture;
    clickPaletteColour(4);
    clickCell(0, 1);
    pressKeyAlone(extendedKey(scanF5));  // the text entry of a save
    pressCtrl('Z');
    pressKeyAlone("\x1b");
    click(menuPointerStart(1).x, 5);  // the menu "Rediger"
    pressCtrl('Z');
    pressKeyAlone("\x1b");
    dragRectangle(3, 2, 2, 9, 8);
    pressMenuItem(1, 2);  // move, dropped where it was
    pressCtrl('Z');
    pressKeyAlone("\r");
    releaseAway();
    runSession();
    EXPECT_EQ(state.work.picture.at(0, 1), 4);

    pressCtrl('Z');
    runSession();
    EXPECT_TRUE(picturesEqual(state.work.picture, start));
}

}  // namespace
