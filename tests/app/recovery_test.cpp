// SPDX-License-Identifier: MIT
// The recovery file: when it is written and removed, what a signal or a second close does, the
// question after the splash, and the file's own layout.
#include "app/recovery.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "core/codepage.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "files/recovery_file.h"
#include "harness/harness.h"
#include "platform/session.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

// The 20 × 20 picture's canvas: cell size 5 from (40, 48).
void paintCell(int cx, int cy) {
    int x = 2 * (40 + 5 * cx + 2), y = 48 + 5 * cy + 2;
    headless::moveMouse(x, y, true);
    headless::moveMouse(x, y);
    headless::wait(0.05);
}

void pickColour(int c) {
    int x = 64 + 8 * (c % 64) + 2, y = 182 + 4 * (c / 64);
    headless::moveMouse(x, y, true);
    headless::moveMouse(x, y);
    headless::wait(0.05);
}

// Past the splash, which runs out by itself, to the waiting editor.
void passTheSplash() { headless::wait(3.2); }

void pressAlone(const KeyCode& key) {
    headless::wait(0.3);
    headless::pressKey(key);
    headless::wait(0.3);
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::string text = readFile(path);
    return {text.begin(), text.end()};
}

class RecoveryTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        stateDir = folder + ".state";  // beside the working folder, never in it
        fs::remove_all(stateDir);
        headless::setStateFolder(stateDir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(stateDir);
        HeadlessTest::TearDown();
    }

    // The state folder's files of that ending, by name.
    std::vector<std::string> filesEndingIn(const std::string& ending) const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(stateDir, error))
            if (entry.path().filename().string().ends_with(ending)) names.push_back(entry.path().string());
        return names;
    }

    // This editor's recovery file as read back; fails the test when there is none.
    RecoveryContents ownFile() const {
        auto files = filesEndingIn(".recovery");
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) return {};
        RecoveryFile read = readRecoveryFile(bytesOf(files[0]));
        EXPECT_EQ(read.result, RecoveryRead::read);
        return read.contents;
    }

    std::string stateDir;
};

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
    EXPECT_EQ(headless::printedLines()[0].text, "VORPEL Version 0.993 - Vorpel, 2026");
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

// --- The question after the splash

// A 7 × 5 picture named "hus" whose palette has entry 4 green, from an editor of another boot.
RecoveryContents goneEditorsWork() {
    RecoveryContents c;
    c.writer = {4242, "another boot", 77};
    c.folder = fs::current_path().string();
    c.fileName = "hus     ";
    c.modifiedFlag = 'T';
    c.width = 7;
    c.height = 5;
    for (int i = 0; i < 35; ++i) c.cells.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 4 : 200 + i));
    c.palette = defaultPalette;
    c.palette[3 * 4] = 0, c.palette[3 * 4 + 1] = 63, c.palette[3 * 4 + 2] = 0;
    return c;
}

class RecoveryQuestionTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        fs::create_directories(stateDir);
        oldPath = stateDir + "/" + recoveryKey(fs::current_path().string()) + ".4242.recovery";
        asidePath = stateDir + "/" + recoveryKey(fs::current_path().string()) + ".old";
    }
    void writeOld(const RecoveryContents& contents) {
        auto bytes = recoveryFileBytes(contents);
        writeFile(oldPath, std::string(bytes.begin(), bytes.end()));
    }
    std::string oldPath, asidePath;
};

TEST_F(RecoveryQuestionTest, JaRestoresTheWorkUnsavedOnAScreenBuiltForIt) {
    RecoveryContents work = goneEditorsWork();
    writeOld(work);
    passTheSplash();
    headless::wait(0.3);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("recovery_question")); });
    headless::pressKey("j");
    headless::wait(0.5);
    runUntilScriptEnds(startUp);

    ASSERT_EQ(state.work.picture.width, 7);
    ASSERT_EQ(state.work.picture.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(state.work.picture.at(x, y), work.cells[y * 7 + x]) << x << ", " << y;
    EXPECT_TRUE(state.work.palette == work.palette);
    EXPECT_EQ(headless::colourRegister(4), (std::array<std::uint8_t, 3>{0, 63, 0}));
    EXPECT_EQ(state.work.fileName, "hus     ");
    EXPECT_EQ(state.work.modifiedFlag, 'T');
    auto shown = headless::screenPixels();
    headless::wait(0);
    runExpecting(headless::Ending::returned, [] {
        computeTileCounts();
        buildEditorScreen();
    });
    EXPECT_EQ(shown, headless::screenPixels()) << "the screen was not built for the restored picture";

    EXPECT_FALSE(fs::exists(oldPath));
    RecoveryContents own = ownFile();
    EXPECT_EQ(own.writer.pid, static_cast<std::uint32_t>(getpid())) << "this editor's own file holds the work now";
    EXPECT_EQ(own.cells, work.cells);
}

TEST_F(RecoveryQuestionTest, NejSetsTheFileAsideAndStartsAsUsual) {
    writeFile(asidePath, "an older one");
    writeOld(goneEditorsWork());
    std::string bytes = readFile(oldPath);
    passTheSplash();
    headless::wait(0.3);
    headless::pressKey("n");
    headless::wait(0.5);
    runUntilScriptEnds(startUp);
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(state.work.modifiedFlag, 'F');
    EXPECT_FALSE(fs::exists(oldPath));
    EXPECT_EQ(readFile(asidePath), bytes);
    EXPECT_TRUE(filesEndingIn(".recovery").empty());
}

// A damaged or foreign file in the recovery file's place is reported, set aside, and the
// editor starts as usual.
TEST_F(RecoveryQuestionTest, AnUnreadableFileIsReportedAndSetAside) {
    writeOld(goneEditorsWork());
    std::string bytes = readFile(oldPath);
    bytes[60] ^= 1;
    writeFile(oldPath, bytes);
    passTheSplash();
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("recovery_unreadable")); });
    headless::wait(3);
    runUntilScriptEnds(startUp);
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_EQ(readFile(asidePath), bytes);
    EXPECT_FALSE(fs::exists(oldPath));
}

// An editor still at work in the folder, or a file of another folder with the same key, is no
// business of this one: nothing is asked and the file stays.
TEST_F(RecoveryQuestionTest, FilesOfEditorsAtWorkAndOfOtherFoldersAreLeftAlone) {
    RecoveryContents running = goneEditorsWork();
    running.writer = thisProcess();
    writeOld(running);
    RecoveryContents elsewhere = goneEditorsWork();
    elsewhere.folder = "/another/folder";
    auto bytes = recoveryFileBytes(elsewhere);
    std::string otherPath = stateDir + "/" + recoveryKey(fs::current_path().string()) + ".4343.recovery";
    writeFile(otherPath, std::string(bytes.begin(), bytes.end()));
    passTheSplash();
    headless::wait(0.5);
    headless::Outcome outcome = runExpecting(headless::Ending::scriptRanDry, startUp);
    EXPECT_EQ(outcome.waitingIn.find("askYesNo"), std::string::npos) << outcome.waitingIn;
    EXPECT_EQ(state.work.picture.width, 20);
    EXPECT_TRUE(fs::exists(oldPath));
    EXPECT_TRUE(fs::exists(otherPath));
}

// --- The file's layout

TEST(RecoveryFile, ReadsBackWhatWasWritten) {
    RecoveryContents c = goneEditorsWork();
    RecoveryFile read = readRecoveryFile(recoveryFileBytes(c));
    ASSERT_EQ(read.result, RecoveryRead::read);
    EXPECT_EQ(read.contents.writer.pid, c.writer.pid);
    EXPECT_EQ(read.contents.writer.bootId, c.writer.bootId);
    EXPECT_EQ(read.contents.writer.startTime, c.writer.startTime);
    EXPECT_EQ(read.contents.folder, c.folder);
    EXPECT_EQ(read.contents.fileName, c.fileName);
    EXPECT_EQ(read.contents.modifiedFlag, c.modifiedFlag);
    EXPECT_EQ(read.contents.width, 7);
    EXPECT_EQ(read.contents.height, 5);
    EXPECT_EQ(read.contents.cells, c.cells);
    EXPECT_TRUE(read.contents.palette == c.palette);
}

TEST(RecoveryFile, TellsForeignAndDamagedFiles) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        RecoveryRead result;
    };
    auto impossible = [](int w, int h, Flag flag) {
        return [=](std::vector<std::uint8_t>& bytes) {
            RecoveryContents c = goneEditorsWork();
            c.width = w, c.height = h, c.modifiedFlag = flag;
            c.cells.assign(static_cast<std::size_t>(w) * h, 1);
            bytes = recoveryFileBytes(c);
        };
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, RecoveryRead::foreign},
        {"another kind of file", [](auto& b) { b[0] = 'W'; }, RecoveryRead::foreign},
        {"cut short", [](auto& b) { b.pop_back(); }, RecoveryRead::damaged},
        {"cut after the magic", [](auto& b) { b.resize(9); }, RecoveryRead::damaged},
        {"a cell changed", [](auto& b) { b[b.size() - 10] ^= 0x40; }, RecoveryRead::damaged},
        {"longer", [](auto& b) { b.push_back(0); }, RecoveryRead::damaged},
        {"no width", impossible(0, 5, 'T'), RecoveryRead::damaged},
        {"too high", impossible(7, 101, 'T'), RecoveryRead::damaged},
        {"a flag neither T nor F", impossible(7, 5, 'X'), RecoveryRead::damaged},
    };
    for (const Case& c : cases) {
        auto bytes = recoveryFileBytes(goneEditorsWork());
        c.spoil(bytes);
        EXPECT_EQ(readRecoveryFile(bytes).result, c.result) << c.name;
    }
}

TEST(RecoveryFile, KeysDependOnTheWholePathAndStayPlain) {
    EXPECT_NE(recoveryKey("/home/a/tegninger"), recoveryKey("/home/b/tegninger"));
    EXPECT_TRUE(recoveryKey("/home/a/tegninger").starts_with("tegninger-"));
    EXPECT_TRUE(recoveryKey("/").starts_with("root-"));
    std::string odd = recoveryKey("/tmp/mine tegninger/æ.x");
    EXPECT_EQ(odd.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
              std::string::npos)
        << odd;
}

}  // namespace
