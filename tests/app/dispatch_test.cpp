// SPDX-License-Identifier: MIT
// The menu commands through the dispatcher and the keys that reach it, quitting included.
#include "app/dispatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/main_loop.h"
#include "core/codepage.h"
#include "core/palette_table.h"
#include "core/picture_formats.h"
#include "harness/harness.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace {

// Runs menu commands on a prepared editor. The keys a command will ask for are queued first, then
// the run plays them, and the tests read the global state, the folder or the screen afterwards.
class DispatchTest : public HeadlessTest {
protected:
    void SetUp() override {
        // The base sets up the headless platform, which has to be there before the editor is
        // prepared on it.
        HeadlessTest::SetUp();
        prepareEditor();
    }

    // Menu and item count from 0: (0, 0) is New and (2, 2) is the size 50 × 50. The outcome tells
    // whether the command came back, ended the program or was still waiting when the script ran
    // out.
    headless::Outcome dispatch(int menu, int item) {
        return headless::run([&] { dispatchCommand(menu, item); });
    }
};

std::string byteText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes straight into the cells and leaves the modified flag alone, so a test that wants the
// question about unsaved changes sets the flag itself. The picture must be at least 20 × 20; (19,
// 19) is the last cell of that size.
void paintSomeCells() {
    state.work.picture.at(1, 2) = 9;
    state.work.picture.at(19, 19) = 200;
}

}  // namespace

TEST_F(DispatchTest, NewClearsTheCellsAndKeepsTheSize) {
    // A size other than the starting 20 × 20, so that keeping the size differs from going back to
    // the default.
    headless::run([] { dispatchCommand(2, 2); });  // 50 × 50
    int w = state.work.picture.width, h = state.work.picture.height;
    paintSomeCells();
    std::string name = state.work.fileName;
    auto outcome = dispatch(0, 0);  // nothing modified: no question
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.width, w);
    EXPECT_EQ(state.work.picture.height, h);
    EXPECT_EQ(state.work.picture.at(1, 2), 0);
    EXPECT_EQ(state.work.fileName, name);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

TEST_F(DispatchTest, NewAsksFirstWhenThePictureChanged) {
    paintSomeCells();
    state.work.modifiedFlag = 'T';
    // The pause puts the key after the question has appeared.
    headless::wait(0.3);
    headless::pressKey("n");
    auto outcome = dispatch(0, 0);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.at(1, 2), 9);
    EXPECT_EQ(state.work.modifiedFlag, 'T');

    headless::wait(0.3);
    // "j" is yes: the same command now clears the cells, and the flag goes back to 'F' with them.
    headless::pressKey("j");
    outcome = dispatch(0, 0);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.picture.at(1, 2), 0);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
}

TEST_F(DispatchTest, OpenAsksBeforeDiscardingChanges) {
    state.work.modifiedFlag = 'T';
    headless::wait(0.3);
    // The capital letter counts as no as well. The command returns after this one key, with the
    // flag still set.
    headless::pressKey("N");
    auto outcome = dispatch(0, 1);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(state.work.modifiedFlag, 'T');
}

TEST_F(DispatchTest, SavePromptOffersTheNameWithoutTrailingBlanks) {
    // Enter takes the offered name; the confirmation then waits for a key.
    headless::wait(0.3);
    headless::pressKey("\r");
    headless::wait(0.3);
    headless::pressKey(" ");
    auto outcome = dispatch(0, 4);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    // The name is kept in the state in code page 865 with a trailing blank; on disk it is UTF-8, ø
    // being the bytes C3 B8, and the blank is gone.
    EXPECT_TRUE(std::filesystem::exists("Navnl\xC3\xB8s.BIN"));
}

TEST_F(DispatchTest, EmptyNameCancelsTheSave) {
    headless::wait(0.3);
    // Escape leaves the prompt with an empty name. No confirmation follows, so this one key is
    // enough for the command to return.
    headless::pressKey("\x1b");
    auto outcome = dispatch(0, 3);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(DispatchTest, CropAndMoveWithoutASelectionOnlyShowTheMessage) {
    paintSomeCells();
    for (int item : {0, 2}) {
        auto before = state.work.picture.cells;
        // The message goes away by itself: no key is queued, and the headless clock must have
        // moved on about two seconds.
        double start = headless::now();
        auto outcome = dispatch(1, item);
        ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(state.work.picture.cells, before);
        EXPECT_NEAR(headless::now() - start, 2.0, 0.1);
    }
}

TEST_F(DispatchTest, QuitWithNoKeepsRunningAndYesPrintsTheExitLine) {
    state.work.modifiedFlag = 'T';
    // Kept to show that answering no puts back every pixel the question covered.
    auto screen = headless::screenPixels();
    headless::wait(0.3);
    headless::pressKey("n");
    auto outcome = dispatch(0, 6);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    EXPECT_EQ(headless::screenPixels(), screen);
    EXPECT_TRUE(headless::graphicsOpen());

    headless::wait(0.3);
    headless::pressKey("j");
    outcome = dispatch(0, 6);
    // Yes ends the program from inside the command, so the outcome is exited and not returned, and
    // the exit line is printed after graphics are closed.
    ASSERT_EQ(outcome.ending, headless::Ending::exited) << describe(outcome);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(headless::graphicsOpen());
    ASSERT_EQ(headless::printedLines().size(), 1u);
    EXPECT_EQ(headless::printedLines()[0].text, "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026");
    EXPECT_EQ(headless::printedLines()[0].colour, 8);
}

// The first question is answered no, and the loop has to go on reading keys for the second Escape
// to be seen. The capital J counts as yes.
TEST_F(DispatchTest, EscapeInTheMainLoopAsksToQuit) {
    headless::wait(0.3);
    headless::pressKey("\x1b");
    headless::wait(0.3);
    headless::pressKey("n");
    headless::wait(0.3);
    headless::pressKey("\x1b");
    headless::wait(0.3);
    headless::pressKey("J");
    auto outcome = headless::run(mainLoop);
    ASSERT_EQ(outcome.ending, headless::Ending::exited) << describe(outcome);
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(DispatchTest, FunctionKeysRunTheFileMenusCommands) {
    // The modified flag stays 'F', so F2 clears the cells without a question that would take one
    // of the later keys as its answer. The cleared cell at the end shows that F2 did run.
    paintSomeCells();
    headless::wait(0.3);
    headless::pressKey(extendedKey(scanF2));  // F2: New, nothing modified
    headless::wait(0.3);
    headless::pressKey(extendedKey(scanF1));  // F1 does nothing
    headless::wait(0.3);
    headless::pressKey(extendedKey(scanF10));  // F10: Quit
    headless::wait(0.3);
    headless::pressKey("j");
    auto outcome = headless::run(mainLoop);
    ASSERT_EQ(outcome.ending, headless::Ending::exited) << describe(outcome);
    EXPECT_EQ(state.work.picture.at(1, 2), 0);
}

TEST_F(DispatchTest, EverySizeEntryMakesItsSize) {
    // The side of the square for each entry, in menu order.
    const int sides[] = {10, 20, 50, 75, 100};
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        auto outcome = dispatch(2, item);
        ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(state.work.picture.width, sides[item]);
        EXPECT_EQ(state.work.picture.height, sides[item]);
    }
}

namespace {

// A function key of the main loop, the answers its command asks for, and what it leaves.
struct FunctionKeyCase {
    const char* name;
    // The plain scan code; the test turns it into the key with extendedKey.
    int scanCode;
    std::vector<KeyCode> answers;
    // Called after the run has ended. It looks at the global state or the current folder, so it
    // needs nothing from the test.
    std::function<bool()> happened;
};

// Googletest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would show the case as raw bytes.
void PrintTo(const FunctionKeyCase& c, std::ostream* os) { *os << c.name; }

// The set-up comes from DispatchTest, so each case starts with an editor of its own and a fresh
// state.
class FunctionKeyTest : public DispatchTest, public ::testing::WithParamInterface<FunctionKeyCase> {};

}  // namespace

TEST_P(FunctionKeyTest, KeyRunsItsFileCommand) {
    const FunctionKeyCase& c = GetParam();
    paintSomeCells();
    // The widths 5 and 3 differ from each other and from the starting 20, so the width alone tells
    // which file was opened. There is one file of each kind, which makes it the first in its list.
    // Both are written for all the cases, also those that save.
    writeFile("lille.BSV", byteText(bsvFileBytes(blockOf(blankPicture(5, 4)))));
    writeFile("lille.BIN", byteText(binFileBytes(defaultPalette, blankPicture(3, 3))));
    headless::wait(0.3);
    headless::pressKey(extendedKey(c.scanCode));
    for (const KeyCode& key : c.answers) {
        headless::wait(0.3);
        headless::pressKey(key);
    }
    headless::wait(0.3);
    // None of these commands quits, so the main loop is ended by the script running out, not by
    // returning.
    runUntilScriptEnds(mainLoop);
    EXPECT_TRUE(c.happened());
}

// Enter takes the offered name or the first file; a key then ends a save's confirmation.
INSTANTIATE_TEST_SUITE_P(
    Keys, FunctionKeyTest,
    ::testing::Values(
        FunctionKeyCase{"F2New", 60, {}, [] { return state.work.picture.at(1, 2) == 0; }},
        FunctionKeyCase{"F3OpenBsv", 61, {"\r"}, [] { return state.work.picture.width == 5; }},
        FunctionKeyCase{"F4OpenBin", 62, {"\r"}, [] { return state.work.picture.width == 3; }},
        FunctionKeyCase{"F5SaveBsv", 63, {"\r", " "}, [] { return std::filesystem::exists("Navnl\xC3\xB8s.BSV"); }},
        FunctionKeyCase{"F6SaveBin", 64, {"\r", " "}, [] { return std::filesystem::exists("Navnl\xC3\xB8s.BIN"); }},
        FunctionKeyCase{"F7SaveMask", 65, {"\r", " "}, [] { return std::filesystem::exists("Navnl\xC3\xB8s.MSK"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, CommandsEndWithThePointerFreeAndTheButtonsUp) {
    // Confines the pointer to a small box, as a tool might leave it. If the command did not lift
    // the limit, the move to (638, 198) below would read as at most 20.
    headless::run([] { setPointerRange(10, 10, 20, 20); });
    headless::moveMouse(15, 15, true);
    headless::wait(0.3);
    headless::moveMouse(15, 15, false);
    auto outcome = dispatch(1, 1);
    ASSERT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
    headless::moveMouse(638, 198);
    // The reading is refreshed by readMouse; without this call the checks would see an older
    // position and button.
    headless::run(readMouse);
    EXPECT_EQ(mouseReading().mouseX, 638);
    EXPECT_EQ(mouseReading().leftButton, 0);
}

TEST_F(DispatchTest, MenuEntriesRunTheirCommands) {
    // Goes through the menu itself rather than dispatchCommand, so the entry chosen and the
    // command run are shown to agree. The cell size is checked too, since it has to follow the new
    // picture size.
    chooseFromMenu(2, 2);  // "Størrelse", " 50 x 50"
    runUntilScriptEnds(mainLoop);
    EXPECT_EQ(state.work.picture.width, 50);
    EXPECT_EQ(state.work.picture.height, 50);
    EXPECT_EQ(state.screen.cellSize, 3);
}
