// SPDX-License-Identifier: MIT
// Tests of undo and redo: scripted sessions through the main loop that make each kind of step,
// undo and redo it, and check what makes a step, what drops the redo steps and where the keys act.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "core/picture_formats.h"
#include "editor/mouse_script.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/bin.h"
#include "files/bsv.h"
#include "files/file_test_support.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "ops/ops_test_support.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "state/editor_state.h"

namespace {

// The steps of these sessions wait for the loop after each movement.
void hoverOnCell(int cx, int cy) {
    moveOverCell(cx, cy);
    settle();
}
void releaseAway() {
    moveAway();
    settle();
}
void click(int driverX, int y) {
    clickAt(driverX, y);
    settle();
}
void clickPaletteColour(int c) { click(paletteDriverX(c), paletteY(c)); }
void clickTool(int t) { click(toolDriverX(), toolY(t)); }
void clickCell(int cx, int cy) { click(driverXOfCell(cx), yOfCell(cy)); }

// A drag of a rectangle tool from one cell to another, released on the second.
void dragRectangle(int tool, int x1, int y1, int x2, int y2) {
    clickTool(tool);
    holdOnCell(x1, y1);
    holdOnCell(x2, y2);
    hoverOnCell(x2, y2);
    releaseAway();
}

// Opens a menu by its title and presses on one of its items; the button is left down, for the
// dialogs of the command to be answered first, until releaseAway.
void pressMenuItem(int menu, int item) {
    click(130 * menu + 60, 5);
    headless::wait(0.1);
    headless::moveMouse(130 * menu + 60, 10 * item + 17);
    headless::wait(0.1);
    headless::moveMouse(130 * menu + 60, 10 * item + 17, true);
}
void chooseMenuItem(int menu, int item) {
    pressMenuItem(menu, item);
    releaseAway();
}

// A key with the program idle before and after it: every text the program draws discards the
// keys waiting, so a key typed while a screen is still being built would be lost.
void pressKeyAlone(const KeyCode& key) {
    headless::wait(0.3);
    headless::pressKey(key);
    headless::wait(0.3);
}

// Ctrl with a letter, as the keyboard gives it: the control character 1..26.
void pressCtrl(char letter) { pressKeyAlone(KeyCode(1, static_cast<char>(letter - 'A' + 1))); }

// Saves under the name offered and takes the confirmation away.
void saveUnderTheOfferedName(int functionKey) {
    pressKeyAlone(extendedKey(functionKey));
    pressKeyAlone("\r");
    headless::wait(0.2);
    pressKeyAlone(" ");
}

// A picture with an area of colour 7, a few cells of 200 and the rest 0, on a fresh editor screen.
void paintStartPicture(int w, int h) {
    headless::run([&] {
        allocatePicture(state.work.picture, w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                bool inArea = x >= 3 && x <= 12 && y >= 4 && y <= 14;
                state.work.picture.at(x, y) = static_cast<std::int16_t>(inArea ? 7 : (x + y) % 9 == 0 ? 200 : 0);
            }
        computeTileCounts();
        buildEditorScreen();
    });
    state.work.modifiedFlag = 'F';
}

::testing::AssertionResult picturesEqual(const Picture& actual, const Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "the picture is " << actual.width << " x " << actual.height
                                             << " instead of " << expected.width << " x " << expected.height;
    for (int x = 0; x < expected.width; ++x)
        for (int y = 0; y < expected.height; ++y)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure() << "cell (" << x << ", " << y << ") is " << actual.at(x, y)
                                                     << " instead of " << expected.at(x, y);
    return ::testing::AssertionSuccess();
}

// Whether the screen and its geometry are what a fresh build from the state gives.
::testing::AssertionResult screenIsRebuilt() {
    auto shown = headless::screenPixels();
    int cellSize = state.screen.cellSize, x = state.screen.canvasOriginX, y = state.screen.canvasOriginY;
    int tilesX = state.screen.tileCountX, tilesY = state.screen.tileCountY;
    headless::wait(0);  // the session before ran the script dry; this starts the clock for a new run
    runExpecting(headless::Ending::returned, [] {
        computeTileCounts();
        buildEditorScreen();
    });
    if (cellSize != state.screen.cellSize || x != state.screen.canvasOriginX || y != state.screen.canvasOriginY)
        return ::testing::AssertionFailure() << "the canvas was laid out for another size";
    if (tilesX != state.screen.tileCountX || tilesY != state.screen.tileCountY)
        return ::testing::AssertionFailure() << "the tile counts are for another size";
    if (shown != headless::screenPixels()) return ::testing::AssertionFailure() << "the screen was not rebuilt";
    return ::testing::AssertionSuccess();
}

class UndoTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
    }
};

// --- Each kind of step

struct StepCase {
    const char* name;
    int width, height;              // the picture the action starts from
    std::function<void()> prepare;  // makes the files an open takes, before that picture is painted
    std::function<void()> act;      // scripts the action
    Flag modifiedAfterUndo;         // the flag as it was before the action, or set when a file
    Flag modifiedAfterRedo;         // was read or written since, unless the work is the file's
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class UndoStepTest : public UndoTest, public ::testing::WithParamInterface<StepCase> {};

// The work as a step keeps it, in the state and on the screen's colour registers; the modified
// flag is each case's own.
::testing::AssertionResult workEquals(const WorkState& expected) {
    if (auto same = picturesEqual(state.work.picture, expected.picture); !same) return same;
    for (int i = 0; i < 256; ++i) {
        auto shown = headless::colourRegister(i);
        for (int c = 0; c < 3; ++c) {
            if (state.work.palette[3 * i + c] != expected.palette[3 * i + c])
                return ::testing::AssertionFailure() << "palette entry " << i << " is not the step's";
            if (shown[c] != (expected.palette[3 * i + c] & 63))
                return ::testing::AssertionFailure() << "colour register " << i << " is not the palette's";
        }
    }
    if (state.work.fileName != expected.fileName)
        return ::testing::AssertionFailure()
               << "the file name is '" << state.work.fileName << "' instead of '" << expected.fileName << "'";
    return ::testing::AssertionSuccess();
}

TEST_P(UndoStepTest, UndoPutsBackTheWorkBeforeAndRedoTheWorkAfter) {
    const StepCase& c = GetParam();
    if (c.prepare) c.prepare();
    paintStartPicture(c.width, c.height);
    const WorkState before = state.work;
    releaseAway();  // off the canvas first: there the coordinate display would discard a key
    c.act();
    releaseAway();
    runSession();
    ASSERT_FALSE(picturesEqual(state.work.picture, before.picture) && state.work.palette == before.palette)
        << "the action changed nothing";
    const WorkState after = state.work;

    pressCtrl('Z');
    runSession();
    EXPECT_TRUE(workEquals(before));
    EXPECT_EQ(state.paint.areaSelected, 'F');
    EXPECT_EQ(state.work.modifiedFlag, c.modifiedAfterUndo);
    EXPECT_TRUE(screenIsRebuilt());

    pressCtrl('Y');
    runSession();
    EXPECT_TRUE(workEquals(after));
    EXPECT_EQ(state.work.modifiedFlag, c.modifiedAfterRedo);
    EXPECT_TRUE(screenIsRebuilt());

    pressCtrl('Z');  // the step stays in the history after its redo
    runSession();
    EXPECT_TRUE(workEquals(before));
}

void saveFileToOpen(void (*save)(const std::string&), int w, int h) {
    paintTestPicture(w, h);
    auto outcome = runConfirmedSave([&] { save("andet"); });
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
}

void openFirstFileWith(int functionKey) {
    pressKeyAlone(extendedKey(functionKey));
    headless::wait(0.2);
    pressKeyAlone("\r");
    headless::wait(4);
}

void resizeTo(int item) { chooseMenuItem(2, item); }

constexpr int paletteLoadX = 600, paletteLoadY = 188;

// A palette that differs from the default one in entry 40, on the registers too.
void changePaletteEntry40() {
    headless::run([] {
        state.work.palette[3 * 40] = 1;
        setColourRegister(40, 1, 0, 0);
    });
}

void loadPaletteFileWithTheButton() {
    std::string bytes(768, '\0');
    bytes[3 * 40] = 10, bytes[3 * 40 + 1] = 20, bytes[3 * 40 + 2] = 30;
    writeFile("ROD.PAL", bytes);
    headless::moveMouse(paletteLoadX, paletteLoadY, true);
    headless::wait(0.5);
    headless::pressKey("j");
    headless::wait(0.5);
    headless::pressKey("\r");
    headless::wait(0.2);
}

// A right click on entry 40 of the strip, answered "Ja" and then red 5, green and blue kept.
void editPaletteEntry40() {
    headless::moveMouse(paletteDriverX(40), paletteY(40), false, true);
    headless::wait(0.3);
    headless::pressKey("j");
    ops_test::answerEntry("5");
    ops_test::answerEntry("");
    ops_test::answerEntry("");
    headless::moveMouse(paletteDriverX(40), paletteY(40));
}

const StepCase stepCases[] = {
    // The stroke leaves the canvas for the palette strip, which makes another colour current,
    // and comes back: still one stroke, so one step.
    {"PencilStrokeOverManyCells", 20, 20, nullptr,
     [] {
         clickPaletteColour(4);
         for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {15, 15}}) holdOnCell(x, y);
         headless::moveMouse(paletteDriverX(9), paletteY(9), true);
         settle();
         for (auto [x, y] : {std::pair{8, 8}, {9, 8}, {19, 0}}) holdOnCell(x, y);
     },
     'F', 'T'},
    {"Fill", 20, 20, nullptr,
     [] {
         clickTool(1);
         clickPaletteColour(5);
         clickCell(5, 5);
     },
     'F', 'T'},
    {"FilledRectangle", 20, 20, nullptr,
     [] {
         clickPaletteColour(5);
         dragRectangle(4, 2, 2, 6, 8);
     },
     'F', 'T'},
    {"RectangleOutline", 20, 20, nullptr,
     [] {
         clickPaletteColour(6);
         dragRectangle(5, 1, 3, 16, 17);
     },
     'F', 'T'},
    {"ReplaceColour", 20, 20, nullptr,
     [] {
         clickPaletteColour(7);
         clickTool(2);
         clickPaletteColour(30);
     },
     'F', 'T'},
    {"New", 20, 20, nullptr, [] { pressKeyAlone(extendedKey(scanF2)); }, 'T', 'F'},
    {"OpenBsv", 20, 20, [] { saveFileToOpen(saveBsv, 12, 7); }, [] { openFirstFileWith(61); }, 'T', 'F'},
    {"OpenBin", 20, 20, [] { saveFileToOpen(saveBin, 9, 13); }, [] { openFirstFileWith(62); }, 'T', 'F'},
    {"Crop", 20, 20, nullptr,
     [] {
         dragRectangle(3, 2, 2, 9, 8);
         chooseMenuItem(1, 0);
     },
     'F', 'F'},
    {"Mirror", 20, 20, nullptr, [] { chooseMenuItem(1, 1); }, 'F', 'F'},
    {"Move", 20, 20, nullptr,
     [] {
         dragRectangle(3, 2, 2, 9, 8);
         pressMenuItem(1, 2);
         headless::wait(0.2);
         for (const KeyCode& key : {extendedKey('M'), extendedKey('M'), extendedKey('P'), KeyCode("\r")}) {
             headless::pressKey(key);
             headless::wait(0.05);
         }
     },
     'F', 'F'},
    {"Soften", 20, 20, nullptr,
     [] {
         pressMenuItem(1, 3);
         ops_test::answerEntry("50");
     },
     'F', 'F'},
    {"Resize10", 20, 20, nullptr, [] { resizeTo(0); }, 'F', 'F'},
    {"Resize20", 33, 14, nullptr, [] { resizeTo(1); }, 'F', 'F'},
    {"Resize50", 20, 20, nullptr, [] { resizeTo(2); }, 'F', 'F'},
    {"Resize75", 20, 20, nullptr, [] { resizeTo(3); }, 'F', 'F'},
    {"Resize100", 20, 20, nullptr, [] { resizeTo(4); }, 'F', 'F'},
    {"ResizeToATypedSize", 20, 20, nullptr,
     [] {
         pressMenuItem(2, 5);
         ops_test::answerEntry("30");
         ops_test::answerEntry("12");
     },
     'F', 'F'},
    {"DefaultPaletteByF8", 20, 20, changePaletteEntry40, [] { pressKeyAlone(extendedKey(scanF8)); }, 'F', 'F'},
    {"DefaultPaletteByTheButton", 20, 20, changePaletteEntry40,
     [] {
         headless::moveMouse(paletteLoadX, paletteLoadY, false, true);
         settle();
     },
     'F', 'F'},
    {"PaletteFile", 20, 20, nullptr, loadPaletteFileWithTheButton, 'F', 'F'},
    {"PaletteEntry", 20, 20, nullptr, editPaletteEntry40, 'F', 'F'},
};

INSTANTIATE_TEST_SUITE_P(Steps, UndoStepTest, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    headless::moveMouse(190, 5, true);  // onto "Rediger"
    settle();
    headless::moveMouse(190, 5);
    headless::wait(0.1);
    headless::moveMouse(190, 27);  // " Spejlvend"
    headless::wait(0.1);
    headless::moveMouse(190, 27, true);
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
    click(190, 5);  // the menu "Rediger"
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
