// SPDX-License-Identifier: MIT
// Start-up: the state the editor opens with, the order of the checks and their failures.
#include "app/start_up.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/screen_layout.h"
#include "files/palette.h"
#include "harness/harness.h"
#include "platform/backend.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

namespace {

// Writes seven header bytes, the last two being the length with its low byte first, and then the
// data. The length is passed apart from the data so that a test can promise more than it writes:
// 6868 goes in as 0xD4 0x1A even when only 6000 bytes follow.
std::string memoryImageFile(const std::vector<std::uint8_t>& data, std::size_t length) {
    std::string bytes = {
        '\xFD', '\x00', '\x00', '\x00', '\x00', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    bytes.append(data.begin(), data.end());
    return bytes;
}

// An icon sheet of 17 blocks of 20 × 20, slot k painted in colour 100 + k.
std::vector<std::uint8_t> iconSheetData() {
    // Each block is 4 leading bytes and 400 pixels, 404 in all, so the sheet comes to 17 x 404 =
    // 6868 bytes, the count the start cases below use for a complete sheet. A separate colour for
    // each slot makes a block read from the wrong offset show up.
    std::vector<std::uint8_t> sheet;
    for (int k = 0; k < 17; ++k) {
        sheet.insert(sheet.end(), {160, 0, 20, 0});
        sheet.insert(sheet.end(), 400, static_cast<std::uint8_t>(100 + k));
    }
    return sheet;
}

// Runs the program from start-up; a key ends the splash at once and the editor then waits.
void startAndSettle() {
    // These calls only queue the script; the program starts on the last line. The short wait puts
    // the key after the start of the splash, which flushes keys typed earlier and would then stay
    // for its full three seconds.
    headless::wait(0.1);
    headless::pressKey("x");
    runUntilScriptEnds(startUp);
}

using StartUpTest = HeadlessTest;

TEST_F(StartUpTest, OpensWithAnEmptyNamelessPictureAndTheDefaultPalette) {
    startAndSettle();
    EXPECT_EQ(state.screen.versionText, VORPEL_VERSION);
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(state.work.picture.height, 20);
    // The grid is one cell larger each way than the picture, 21 x 21 = 441 for a 20 x 20 picture,
    // and the extra row and column must be zero too.
    EXPECT_EQ(state.work.picture.cells, std::vector<std::int16_t>(21 * 21, 0));
    // The name is padded to eight characters. In code page 865 the ø is a single byte, so seven
    // letters need one space.
    EXPECT_EQ(state.work.fileName, cp865("Navnløs") + std::string(" "));
    EXPECT_EQ(state.paint.currentTool, 0);
    EXPECT_EQ(state.paint.currentColour, 0);
    EXPECT_EQ(state.paint.previousColour, 5);
    EXPECT_EQ(state.screen.tileCountX, 5);
    EXPECT_EQ(state.screen.tileCountY, 5);
    EXPECT_EQ(state.screen.cellSize, 5);
    EXPECT_EQ(state.screen.canvasOriginX, 40);
    EXPECT_EQ(state.screen.canvasOriginY, 48);
    for (Flag flag : {state.work.modifiedFlag, state.paint.areaSelected, state.paint.dragActive, state.screen.tilingOn})
        EXPECT_EQ(flag, 'F');
    // The font is loaded: the menu bar's first title shows in the gradient's colours, row by row.
    auto screen = headless::screenPixels();
    // Of the 8 x 30 pixels looked at, one counts only in its own row's colour, from 90 in the
    // first row to 111 in the last. More than twenty hits show that letters were drawn without
    // tying the test to their exact shapes.
    int gradientPixels = 0;
    for (int row = 0; row < 8; ++row)
        for (int x = menuLeft(0); x < menuLeft(0) + 6 * 5; ++x)
            gradientPixels += screen[(2 + row) * screenWidth + x] == 90 + 3 * row;
    EXPECT_GT(gradientPixels, 20);
    // The splash puts its own palette in both the table and the registers, so both are checked for
    // what start-up leaves there afterwards. Register 2, for example, takes entries 6, 7 and 8.
    EXPECT_EQ(state.work.palette, defaultPalette);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(
            headless::colourRegister(i),
            (std::array<std::uint8_t, 3>{defaultPalette[3 * i], defaultPalette[3 * i + 1], defaultPalette[3 * i + 2]}))
            << "register " << i;
    EXPECT_TRUE(headless::graphicsOpen());
}

TEST_F(StartUpTest, PointerStartsAtOneHundredShownAndInsideItsRange) {
    struct Move {
        int x, y;
        int readX, readY;
    };
    // Each axis is limited by itself, x to 0..638 and y to 0..198: (400, 199) keeps its x and
    // reads as (400, 198).
    const Move moves[] = {
        {1000, 500, 638, 198}, {-20, -20, 0, 0}, {639, 199, 638, 198}, {400, 199, 400, 198}, {638, 0, 638, 0},
    };
    headless::wait(0.1);
    headless::pressKey("x");
    headless::wait(0.1);
    headless::call([] {
        EXPECT_EQ(mouseReading().mouseX, 100);
        EXPECT_EQ(mouseReading().mouseY, 100);
        EXPECT_TRUE(pointerShown());
    });
    // The loop only queues the moves and their checks. They are played once the program runs, so
    // each check carries its own copy of the move it belongs to.
    for (const Move& move : moves) {
        headless::moveMouse(move.x, move.y);
        headless::wait(0.1);  // the main loop reads it
        headless::call([move] {
            EXPECT_EQ(mouseReading().mouseX, move.readX) << "moved to " << move.x << ", " << move.y;
            EXPECT_EQ(mouseReading().mouseY, move.readY) << "moved to " << move.x << ", " << move.y;
        });
    }
    // The main loop does not return by itself, so the run ends when the script has no more steps.
    // The place it was waiting in tells that the editor was reached, not just the splash.
    auto outcome = runExpecting(headless::Ending::scriptRanDry, startUp);
    EXPECT_NE(outcome.waitingIn.find("mainLoop"), std::string::npos) << outcome.waitingIn;
}

TEST_F(StartUpTest, MenuTableHoldsTheTitlesAndItemsPaddedToTenCharacters) {
    // Row 0 is the title and rows 1 to 7 are the items, so item 0 of a menu is in row 1. The third
    // menu has six items, and its last row must still be ten spaces.
    const std::string expected[3][8] = {
        {cp865("Filer     "), cp865(" Ny       "), cp865(" Åbn BSV  "), cp865(" Åbn BIN  "), cp865(" Gem BSV  "),
         cp865(" Gem BIN  "), cp865(" Gem maske"), cp865(" Afslut   ")},
        {cp865("Rediger   "), cp865(" Klip til "), cp865(" Spejlvend"), cp865(" Flyt     "), cp865(" Blødgør  "),
         cp865(" Vend     "), cp865(" Drej     "), cp865(" Forskyd  ")},
        {cp865("Størrelse "), cp865(" 10 x 10  "), cp865(" 20 x 20  "), cp865(" 50 x 50  "), cp865(" 75 x 75  "),
         cp865(" 100 x 100"), cp865(" Selvvalgt"), cp865("          ")},
    };
    startAndSettle();
    for (int m = 0; m < 3; ++m)
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(state.screen.menuTable[m][row], expected[m][row]) << "menu " << m << " row " << row;
}

TEST_F(StartUpTest, IconSheetInTheWorkingFolderComesBeforeTheInstalledOne) {
    std::vector<std::uint8_t> sheet = iconSheetData();
    writeFile("array.bar", memoryImageFile(sheet, sheet.size()));
    startAndSettle();
    EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), state.screen.icons.store.begin()));
    // Index 4 is the first pixel after the block's leading bytes. For the last slot that is byte
    // 16 x 404 + 4 = 6468 of the sheet, painted 100 + 16 = 116.
    EXPECT_EQ(state.screen.icons.icon(16)[4], 116);
}

// Which files the working folder holds (the installed data folder holds none) and whether a
// mouse is there, and how the start ends.
struct StartCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    bool mouse;
    int iconSheetBytes;  // -1: no "array.bar"
    bool splashPicture;
    bool splashPalette;
    headless::Ending ending;
    // Compared in every case; empty when the program exits instead of failing.
    const char* message;
    bool printsNoMouseLines;
    bool graphicsOpened;
};

class StartUpFailureTest : public HeadlessTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpFailureTest, EndsAtTheRightStep) {
    const StartCase& c = GetParam();
    std::filesystem::create_directory("nothing-installed");
    headless::setDataFolder(folder + "/nothing-installed");
    headless::setMousePresent(c.mouse);
    std::vector<std::uint8_t> sheet = iconSheetData();
    if (c.iconSheetBytes >= 0) {
        // Cuts the data but leaves the full length in the header, which is what makes a sheet of
        // 6000 bytes a bad file and not just a smaller one. The count must not exceed 6868.
        std::vector<std::uint8_t> data(sheet.begin(), sheet.begin() + c.iconSheetBytes);
        writeFile("array.bar", memoryImageFile(data, sheet.size()));
    }
    if (c.splashPicture) writeFile("vorpel.bsv", memoryImageFile(std::vector<std::uint8_t>(64000, 3), 64000));
    if (c.splashPalette) writeFile("vorpel.PAL", std::string(768, '\x20'));

    auto outcome = runExpecting(c.ending, startUp);
    EXPECT_EQ(outcome.message, c.message);
    if (c.ending == headless::Ending::exited) {
        EXPECT_EQ(outcome.status, 0);
    }
    std::vector<std::string> printed;
    for (const auto& line : headless::printedLines()) printed.push_back(line.text);
    // Stays empty unless the case expects the two lines, so the other cases also check that
    // nothing is printed.
    std::vector<std::string> expected;
    if (c.printsNoMouseLines)
        expected = {cp865("Du har ikke en musedriver installeret!"), cp865("Programmet sluttes derfor.")};
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(headless::graphicsOpen(), c.graphicsOpened);
}

// Each case is told from its neighbours by where the start stops. With both sheet and mouse
// absent, "File not found" and no printed lines mean that the sheet was tried first; asking for
// the mouse first would have ended in an exit.
INSTANTIATE_TEST_SUITE_P(
    Checks, StartUpFailureTest,
    ::testing::Values(
        // The icon sheet is read before the mouse driver is asked for.
        StartCase{"NoIconSheetAndNoMouse", false, -1, true, true, headless::Ending::failed, "File not found", false,
                  false},
        StartCase{"NoMouse", false, 6868, true, true, headless::Ending::exited, "", true, false},
        StartCase{"ShortIconSheet", true, 6000, true, true, headless::Ending::failed, "Bad file mode", false, false},
        // The splash files are read only once the graphics screen is open.
        StartCase{"NoSplashPicture", true, 6868, false, true, headless::Ending::failed, "File not found", false, true},
        StartCase{"NoSplashPalette", true, 6868, true, false, headless::Ending::failed, "File not found", false, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
