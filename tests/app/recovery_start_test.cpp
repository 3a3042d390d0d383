// SPDX-License-Identifier: MIT
// The recovery files a start finds: the newest is offered first, a file that cannot be read is
// told of once and set aside (or named and passed over when it cannot be moved), and the strays
// of writes that died are cleared or offered in their file's place.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/recovery.h"
#include "app/recovery_test_support.h"
#include "app/start_up.h"
#include "core/codepage.h"
#include "files/plain_user.h"
#include "state/editor_state.h"
#include "ui/frame.h"

using namespace recovery_test;

namespace {

class RecoveryStartTest : public RecoveryQuestionTest {
protected:
    // A new start in the same folders, as after the editor was ended.
    void startAgain() const {
        headless::reset();
        headless::setDataFolder(VORPEL_TEST_DATA_DIR);
        headless::setStateFolder(stateDir);
        state = EditorState{};
    }
    // The work of a gone editor whose every cell has one colour.
    static RecoveryContents workOfColour(int colour) {
        RecoveryContents work = goneEditorsWork();
        work.writer = strayWriter;
        for (auto& cell : work.cells) cell = static_cast<std::uint8_t>(colour);
        return work;
    }
    std::string writerPath() const {
        return stateDir + "/" + key + "." + std::to_string(strayWriter.pid) + ".recovery";
    }
    // What a kill during a recovery write leaves: the whole file under its temporary name.
    std::string strayPath() const { return stateDir + "/.vorpel-tmp-" + std::to_string(strayWriter.pid) + "-aBc123"; }

    // A pid no process can have, so its files' makers are gone.
    static inline const ProcessIdentity strayWriter{2147483001, "another boot", 77};
};

// Starts the editor and answers the question with J when it comes; the cells restored, or
// none when nothing was asked.
std::vector<std::uint8_t> restoredCells() {
    passTheSplash();
    headless::wait(0.3);
    headless::pressKey("j");
    headless::wait(0.5);
    headless::Outcome outcome = runExpecting(headless::Ending::scriptRanDry, startUp);
    if (outcome.waitingIn.find("askYesNo") != std::string::npos) return {};
    if (state.work.picture.width != 7) return {};
    std::vector<std::uint8_t> cells;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) cells.push_back(static_cast<std::uint8_t>(state.work.picture.at(x, y)));
    return cells;
}

TEST_F(RecoveryStartTest, WhenSeveralWaitTheNewestIsOfferedFirst) {
    writeOld(workOfColour(4));
    makeOlder(oldPath, 100);
    writeRecovery(stateDir + "/" + key + ".4343.recovery", workOfColour(9));
    EXPECT_EQ(restoredCells(), workOfColour(9).cells);
    EXPECT_TRUE(fs::exists(oldPath)) << "the older one waits for the next start";
}

struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableRecoveryTest : public RecoveryStartTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Reported at the first start and set aside, so the next start says nothing.
TEST_P(UnreadableRecoveryTest, IsToldOfOnceAndSetAside) {
    GetParam().make(oldPath);
    auto length = fs::file_size(oldPath);
    passTheSplash();
    headless::wait(0.5);
    headless::call([] { EXPECT_TRUE(screenMatchesGolden("recovery_unreadable")); });
    headless::wait(3);
    runUntilScriptEnds(startUp);
    EXPECT_FALSE(fs::exists(oldPath));
    EXPECT_EQ(fs::file_size(asidePath), length);
    ASSERT_EQ(headless::warningsPrinted().size(), 1u);
    EXPECT_NE(headless::warningsPrinted()[0].find(oldPath), std::string::npos) << headless::warningsPrinted()[0];

    startAgain();
    passTheSplash();
    headless::wait(0.5);
    headless::Outcome outcome = runExpecting(headless::Ending::scriptRanDry, startUp);
    EXPECT_EQ(outcome.waitingIn.find("showMessage"), std::string::npos) << outcome.waitingIn;
    EXPECT_TRUE(headless::warningsPrinted().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableRecoveryTest,
    ::testing::Values(UnreadableCase{"Empty", [](const std::string& path) { writeFile(path, ""); }},
                      UnreadableCase{"Foreign", [](const std::string& path) { writeFile(path, "GIF89a\x01\x02"); }},
                      // A whole recovery file at its start, then 30 GB of hole: read whole, it
                      // would take all memory at every start.
                      UnreadableCase{"LongerThanAnyRecoveryFile",
                                     [](const std::string& path) {
                                         auto bytes = recoveryFileBytes(goneEditorsWork());
                                         writeFile(path, std::string(bytes.begin(), bytes.end()));
                                         fs::resize_file(path, std::uintmax_t(30) << 30);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryStartTest, AFileOfAModeThatCannotBeReadIsToldOfAndSetAside) {
    PlainUser user = plainUser();
    if (!user.found) GTEST_SKIP() << "no plain user to run the check as (the tests run as root without \"nobody\")";
    preloadGolden("recovery_unreadable");
    writeOld(goneEditorsWork());
    ::chmod(oldPath.c_str(), 0);
    for (const std::string& path : {stateDir, oldPath}) giveToPlainUser(path.c_str(), user);
    prepareEditor();
    runAsPlainUser(user, [&] {
        headless::wait(0.5);
        headless::call([] { EXPECT_TRUE(screenMatchesGolden("recovery_unreadable")); });
        headless::wait(3);
        runExpecting(headless::Ending::returned, [] {
            startRecovery();
            offerRecovery();
        });
        EXPECT_TRUE(fs::exists(asidePath));
        ASSERT_EQ(headless::warningsPrinted().size(), 1u);
        EXPECT_NE(headless::warningsPrinted()[0].find("Permission denied"), std::string::npos);
    });
    EXPECT_FALSE(fs::exists(oldPath));
}

// The screen as a message box over the editor shows it.
std::vector<std::uint8_t> screenWithMessage(const std::string& line1, const std::string& line2) {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    prepareEditor();
    std::vector<std::uint8_t> shown;
    headless::wait(0.5);
    headless::call([&] { shown = headless::screenPixels(); });
    runExpecting(headless::Ending::returned, [&] { showMessage(line1, line2, 33, 3); });
    return shown;
}

// A folder in the way of the set-aside name: the file stays, and each start names it, for the
// user to remove, and goes on.
TEST_F(RecoveryStartTest, AFileThatCannotBeMovedIsNamedAndPassedOver) {
    writeFile(oldPath, "not a recovery file");
    fs::create_directories(asidePath + "/in the way");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "the second start");
        if (start > 0) startAgain();
        passTheSplash();
        std::vector<std::uint8_t> shown;
        headless::wait(0.5);
        headless::call([&] { shown = headless::screenPixels(); });
        headless::wait(3);
        runUntilScriptEnds(startUp);
        EXPECT_TRUE(fs::exists(oldPath));
        ASSERT_EQ(headless::warningsPrinted().size(), 1u);
        EXPECT_NE(headless::warningsPrinted()[0].find(oldPath), std::string::npos);
        // The name is longer than a box's line: its middle is left out.
        std::string name = fs::path(oldPath).filename().string();
        ASSERT_GT(name.size(), 49u);
        std::string expected = name.substr(0, 23) + ".." + name.substr(name.size() - 24);
        EXPECT_EQ(shown, screenWithMessage(cp865("Tegningen kan ikke læses eller flyttes:"), expected));
    }
}

// --- The strays of recovery writes that died

// A stray, and the file it was to replace (of colour -1: none), each made so many seconds ago.
struct StrayCase {
    const char* name;
    int fileColour, fileAge;
    int strayAge;
    bool strayCut;         // cut short: the write died before its end
    bool strayWriterLive;  // made by this editor, still at work
    int restoredColour;    // the colour of the work offered and restored; -1 when nothing is asked
    bool strayStays;
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class RecoveryStrayTest : public RecoveryStartTest, public ::testing::WithParamInterface<StrayCase> {
protected:
    static void writeAged(const std::string& path, const RecoveryContents& work, int age, bool cut = false) {
        auto bytes = recoveryFileBytes(work);
        if (cut) bytes.resize(bytes.size() / 2);
        writeFile(path, std::string(bytes.begin(), bytes.end()));
        makeOlder(path, age);
    }
};

TEST_P(RecoveryStrayTest, IsClearedOrOfferedInItsFilesPlace) {
    const StrayCase& c = GetParam();
    if (c.fileColour >= 0) writeAged(writerPath(), workOfColour(c.fileColour), c.fileAge);
    RecoveryContents strayWork = workOfColour(9);
    std::string stray = strayPath();
    if (c.strayWriterLive) {
        strayWork.writer = thisProcess();
        stray = stateDir + "/.vorpel-tmp-" + std::to_string(getpid()) + "-aBc123";
    }
    writeAged(stray, strayWork, c.strayAge, c.strayCut);
    std::vector<std::uint8_t> restored = restoredCells();
    if (c.restoredColour < 0)
        EXPECT_TRUE(restored.empty()) << "something was offered";
    else
        EXPECT_EQ(restored, workOfColour(c.restoredColour).cells);
    EXPECT_EQ(fs::exists(stray), c.strayStays);
}

INSTANTIATE_TEST_SUITE_P(Strays, RecoveryStrayTest,
                         ::testing::Values(StrayCase{"WholeAndNewerThanItsFile", 4, 10, 0, false, false, 9, false},
                                           StrayCase{"WholeWithoutAFile", -1, 0, 0, false, false, 9, false},
                                           StrayCase{"WholeButOlderThanItsFile", 4, 0, 120, false, false, 4, false},
                                           StrayCase{"CutShortAndStale", 4, 200, 120, true, false, 4, false},
                                           StrayCase{"CutShortAMomentAgo", -1, 0, 10, true, false, -1, true},
                                           StrayCase{"OfAWriterStillAtWork", -1, 0, 120, false, true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
