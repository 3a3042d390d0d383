// SPDX-License-Identifier: MIT
// The recovery file: when it is written and removed, and what a signal or a second close does.
#include "app/recovery.h"

#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/recovery_test_support.h"
#include "app/start_up.h"
#include "core/codepage.h"
#include "platform/keys.h"
#include "platform/session.h"
#include "state/editor_state.h"

using namespace recovery_test;

namespace {

// --- Writing and removing

TEST_F(RecoveryTest, AUserWhoChangesNothingGetsNoFile) {
    passTheSplash();
    pickColour(4);
    headless::moveMouse(370, 30, true);  // another tool
    headless::moveMouse(370, 30);
    headless::wait(3);
    headless::call([&] { EXPECT_TRUE(filesEndingIn(".recovery").empty()); });
    pressAlone("\x1b");
    pressAlone("j");
    runExpecting(headless::Ending::exited, startUp);
    EXPECT_FALSE(fs::exists(stateDir)) << "not even the folder for it";
}

// The first change after a quiet second is written at the next poll; changes within the second
// after a write wait for the second to end, and are then written together.
TEST_F(RecoveryTest, ChangesAreWrittenWithinASecondAndCoalesced) {
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    headless::call([&] {
        RecoveryContents file = ownFile();
        EXPECT_EQ(file.width, 20);
        EXPECT_EQ(file.height, 20);
        EXPECT_EQ(file.cells[1 * 20 + 1], 4);
        EXPECT_EQ(file.writer.pid, static_cast<std::uint32_t>(getpid()));
        EXPECT_EQ(file.folder, fs::current_path().string());
        EXPECT_EQ(file.fileName, std::string(cp865("Navnløs ")));
        EXPECT_EQ(file.modifiedFlag, 'T');
        EXPECT_TRUE(file.palette == defaultPalette);
    });
    paintCell(2, 1);
    paintCell(3, 1);
    headless::call([&] { EXPECT_EQ(ownFile().cells[1 * 20 + 3], 0) << "written before the second was over"; });
    headless::wait(1);
    headless::call([&] {
        RecoveryContents file = ownFile();
        EXPECT_EQ(file.cells[1 * 20 + 2], 4);
        EXPECT_EQ(file.cells[1 * 20 + 3], 4);
    });
    runUntilScriptEnds(startUp);
}

TEST_F(RecoveryTest, WritesGoOnPastMidnight) {
    headless::setClock(86400 - 4);  // the editor is up a little before midnight
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    headless::wait(1);  // the clock falls back to 0
    paintCell(2, 1);
    headless::wait(1.1);
    headless::call([&] { EXPECT_EQ(ownFile().cells[1 * 20 + 2], 4) << "no write after midnight"; });
    runUntilScriptEnds(startUp);
}

// The click's press paints and its release ends the stroke, which changes nothing more: one
// write, at once, and none a second later.
TEST_F(RecoveryTest, AClickIsWrittenOnce) {
    passTheSplash();
    pickColour(4);
    headless::wait(1.5);
    double clicked = 0;
    headless::call([&] { clicked = headless::now(); });
    paintCell(1, 1);
    headless::wait(1.5);
    headless::call([&] {
        EXPECT_EQ(ownFile().cells[1 * 20 + 1], 4);
        EXPECT_LT(state.recovery.lastWrite, clicked + 0.5) << "written again for the same work";
    });
    runUntilScriptEnds(startUp);
}

struct EndingCase {
    const char* name;
    std::function<void()> act;  // after a painted cell whose recovery file was written
    headless::Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class RecoveryRemovalTest : public RecoveryTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RecoveryRemovalTest, GoesOnceNothingIsUnsaved) {
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    headless::wait(0.2);
    headless::call([&] { ASSERT_EQ(filesEndingIn(".recovery").size(), 1u); });
    GetParam().act();
    headless::wait(0.5);
    runExpecting(GetParam().ending, startUp);
    EXPECT_TRUE(filesEndingIn(".recovery").empty());
}

INSTANTIATE_TEST_SUITE_P(Removal, RecoveryRemovalTest,
                         ::testing::Values(EndingCase{"SaveAsBsv",
                                                      [] {
                                                          pressAlone(extendedKey(63));
                                                          pressAlone("\r");
                                                          pressAlone(" ");
                                                      },
                                                      headless::Ending::scriptRanDry},
                                           EndingCase{"Undo", [] { pressAlone("\x1a"); },
                                                      headless::Ending::scriptRanDry},
                                           EndingCase{"New",
                                                      [] {
                                                          pressAlone(extendedKey(60));
                                                          pressAlone("j");
                                                      },
                                                      headless::Ending::scriptRanDry},
                                           EndingCase{"Quit",
                                                      [] {
                                                          pressAlone("\x1b");
                                                          pressAlone("j");
                                                      },
                                                      headless::Ending::exited}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write that falls due while a command runs holds the work from before the command, never
// the command's halfway state: here a move, during which the picture lacks the lifted block.
TEST_F(RecoveryTest, HoldsTheWorkAsItStandsBetweenCommands) {
    passTheSplash();
    pickColour(4);
    headless::wait(1.5);
    paintCell(2, 2);  // written at once
    paintCell(3, 3);  // due a second later, when the move has lifted both cells
    headless::call([] {
        state.paint.areaSelected = 'T';
        state.paint.selX1 = state.paint.selY1 = 0;
        state.paint.selX2 = state.paint.selY2 = 5;
    });
    chooseFromEditMenu(2);  // Flyt
    headless::pressKey(extendedKey(scanRight));
    headless::wait(1.5);
    headless::call([&] {
        RecoveryContents file = ownFile();
        EXPECT_EQ(file.cells[2 * 20 + 2], 4);
        EXPECT_EQ(file.cells[3 * 20 + 3], 4) << "the write fell due before the command ended";
    });
    headless::pressKey("\r");
    headless::wait(0.5);
    runUntilScriptEnds(startUp);
}

struct SaveCase {
    const char* name;
    int functionKey;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class RecoverySavedScreenTest : public RecoveryTest, public ::testing::WithParamInterface<SaveCase> {};

// The work is saved once its file is on the disk, before the screen that says so: while it
// shows, there is no recovery file to offer it as unsaved, and a signal leaves none.
TEST_P(RecoverySavedScreenTest, SavedWorkIsNotOfferedWhileItsConfirmationShows) {
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    headless::wait(0.2);
    headless::call([&] { ASSERT_EQ(filesEndingIn(".recovery").size(), 1u); });
    pressAlone(extendedKey(GetParam().functionKey));
    pressAlone("\r");
    headless::wait(1.5);
    headless::call([&] {
        EXPECT_TRUE(filesEndingIn(".recovery").empty()) << "a copy of the saved work";
        EXPECT_EQ(state.work.modifiedFlag, 'F');
    });
    headless::sendSignal(SIGTERM);
    EXPECT_EQ(runExpecting(headless::Ending::exited, startUp).status, 0);
    EXPECT_TRUE(filesEndingIn(".recovery").empty());
}

INSTANTIATE_TEST_SUITE_P(Saves, RecoverySavedScreenTest,
                         ::testing::Values(SaveCase{"Bsv", scanF5}, SaveCase{"Bin", scanF6}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ends the session forces

struct SignalCase {
    const char* name;
    int signal;
    int status;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class RecoverySignalTest : public RecoveryTest, public ::testing::WithParamInterface<SignalCase> {};

// The signal comes before the second is over that would have written the last cell: the end
// writes it itself.
TEST_P(RecoverySignalTest, WritesTheWorkAndEndsAtOnceWithTheExitLine) {
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    paintCell(2, 1);
    headless::sendSignal(GetParam().signal);
    headless::Outcome outcome = runExpecting(headless::Ending::exited, startUp);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(ownFile().cells[1 * 20 + 2], 4);
    ASSERT_EQ(headless::printedLines().size(), 1u);
    EXPECT_EQ(headless::printedLines()[0].text, "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026");
    EXPECT_FALSE(headless::graphicsOpen());
}

INSTANTIATE_TEST_SUITE_P(Signals, RecoverySignalTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM, 0}, SignalCase{"Hangup", SIGHUP, 0},
                                           SignalCase{"Interrupt", SIGINT, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, ASignalWithNothingUnsavedEndsWithoutAFile) {
    passTheSplash();
    headless::sendSignal(SIGTERM);
    EXPECT_EQ(runExpecting(headless::Ending::exited, startUp).status, 0);
    EXPECT_TRUE(filesEndingIn(".recovery").empty());
}

// A close asks as Escape does; a second close while the question is open ends the program as
// SIGTERM does.
TEST_F(RecoveryTest, ASecondCloseInTheQuestionEndsTheProgram) {
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    paintCell(2, 1);
    headless::closeWindow();
    headless::wait(0.3);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("dialog_quit_question")); });
    headless::closeWindow();
    EXPECT_EQ(runExpecting(headless::Ending::exited, startUp).status, 0);
    EXPECT_EQ(ownFile().cells[1 * 20 + 2], 4);
}

// A close that the editor has answered (here by cancelling a text entry, or "Nej" to the
// question) counts no more: the next close only asks.
TEST_F(RecoveryTest, AnsweredClosesDoNotCountTowardsTheSecond) {
    passTheSplash();
    pressAlone(extendedKey(63));  // the save's text entry, cancelled by the close
    headless::closeWindow();
    headless::wait(0.3);
    headless::closeWindow();  // asks
    headless::wait(0.3);
    headless::pressKey("n");
    headless::wait(0.3);
    headless::closeWindow();  // asks again
    headless::wait(0.3);
    headless::Outcome outcome = runExpecting(headless::Ending::scriptRanDry, startUp);
    EXPECT_NE(outcome.waitingIn.find("askYesNo"), std::string::npos) << outcome.waitingIn;
}

}  // namespace
