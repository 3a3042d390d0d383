// SPDX-License-Identifier: MIT
// The recovery file where it cannot be written (no state folder, a file in the folder's place, a
// folder the user may not write in): told once on the screen and on standard error, tried again,
// and written once the cause is gone; the state folder is the user's alone; and the file follows
// the working folder.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/main_loop.h"
#include "app/recovery.h"
#include "app/recovery_test_support.h"
#include "app/start_up.h"
#include "files/plain_user.h"
#include "platform/dropped_files.h"
#include "platform/session.h"
#include "state/editor_state.h"

using namespace recovery_test;

namespace {

// Paints a cell; the file is due at once, and the screen tells of it when the editor is at rest.
void paintAndLookAtTheNotice(const std::string& golden) {
    pickColour(4);
    paintCell(1, 1);
    headless::wait(0.5);
    headless::call([golden] { EXPECT_TRUE(screenMatchesGolden(golden)); });
    headless::wait(3);
}

// Told once: more work, more failed writes, no second box and no second line.
void paintOnWithoutANewNotice() {
    for (int cell = 2; cell < 6; ++cell) {
        paintCell(cell, 1);
        headless::wait(0.6);
        headless::call([] { EXPECT_EQ(state.recovery.notice, RecoveryNotice::none); });
    }
}

TEST_F(RecoveryTest, WithoutAStateFolderTheUserIsToldOnce) {
    headless::setStateFolder("");
    headless::setStateFolderMissing("neither XDG_STATE_HOME nor HOME is set");
    passTheSplash();
    paintAndLookAtTheNotice("recovery_not_written");
    paintOnWithoutANewNotice();
    runUntilScriptEnds(startUp);
    ASSERT_EQ(headless::warningsPrinted().size(), 1u);
    EXPECT_NE(headless::warningsPrinted()[0].find("neither XDG_STATE_HOME nor HOME is set"), std::string::npos)
        << headless::warningsPrinted()[0];
}

// A file where the state folder should be: told once, tried again each second, and written,
// with a word on the screen, as soon as the file is gone.
TEST_F(RecoveryTest, ProtectionComesBackWhenTheCauseGoes) {
    writeFile(stateDir, "in the way");
    passTheSplash();
    paintAndLookAtTheNotice("recovery_not_written");
    paintOnWithoutANewNotice();
    headless::call([&] {
        EXPECT_TRUE(fs::is_regular_file(stateDir));
        fs::remove(stateDir);
    });
    headless::wait(1.2);
    headless::call([&] {
        EXPECT_EQ(ownFile().cells[1 * 20 + 5], 4);
        EXPECT_TRUE(screenMatchesGolden("recovery_written_again"));
    });
    headless::wait(3);
    runUntilScriptEnds(startUp);
    ASSERT_EQ(headless::warningsPrinted().size(), 2u);
    EXPECT_NE(headless::warningsPrinted()[0].find("Path not found"), std::string::npos);
    EXPECT_NE(headless::warningsPrinted()[1].find("skrives igen"), std::string::npos);
}

// Whatever the umask, the folder made for the recovery files, and each one made above it, is
// the user's alone: the files hold the user's drawings.
TEST_F(RecoveryTest, TheStateFolderIsPrivate) {
    std::string above = stateDir + "/state";
    headless::setStateFolder(above + "/vorpel");
    mode_t before = ::umask(0);
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    runUntilScriptEnds(startUp);
    ::umask(before);
    for (const std::string& path : {above, above + "/vorpel"}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << path;
    }
}

// A state folder of mode 000, which only root could write in anyway: told, and written once
// the user gives the folder its mode back.
TEST_F(RecoveryTest, AStateFolderOfNoModeIsToldAndWrittenOnceItHasOne) {
    PlainUser user = plainUser();
    if (!user.found) GTEST_SKIP() << "no plain user to run the check as (the tests run as root without \"nobody\")";
    fs::create_directories(stateDir);
    ::chmod(stateDir.c_str(), 0);
    giveToPlainUser(stateDir.c_str(), user);
    prepareEditor();
    runAsPlainUser(user, [&] {
        pickColour(4);
        paintCell(1, 1);
        headless::wait(0.5);
        headless::call([] { EXPECT_EQ(state.recovery.failure, "Permission denied"); });
        headless::wait(3.5);
        headless::call([&] { ::chmod(stateDir.c_str(), 0700); });
        headless::wait(1.2);
        runUntilScriptEnds([] {
            startRecovery();
            startSession({[](double seconds) { keepRecoveryCurrent(seconds); }, nullptr, nullptr});
            mainLoop();
        });
        EXPECT_EQ(ownFile().cells[1 * 20 + 1], 4);
        EXPECT_EQ(headless::warningsPrinted().size(), 2u);
    });
}

// --- The file follows the working folder

struct FolderCase {
    const char* name;
    const char* dropped;  // the file dropped from the other folder
    bool opens;           // it opens, and the work is saved until painted again
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class RecoveryFolderTest : public RecoveryTest, public ::testing::WithParamInterface<FolderCase> {};

// After a dropped file took the editor to its folder, the unsaved work's file is the new
// folder's, which a start there offers; the old folder's goes once the new one is written.
TEST_P(RecoveryFolderTest, TheFileFollowsTheWorkingFolder) {
    fs::path other = fs::path(folder) / "andet";
    fs::create_directory(other);
    // A 20 × 20 picture, which keeps the canvas where the painting steps expect it.
    writeFile((other / "kat.BIN").string(),
              std::string(768, '\x10') + std::string("\x14\0\x14\0", 4) + std::string(400, '\x03'));
    writeFile((other / "hus.BSV").string(), "no picture");
    passTheSplash();
    pickColour(4);
    paintCell(1, 1);
    headless::wait(0.2);
    headless::call([&] { ASSERT_EQ(ownFile().folder, folder); });
    headless::call([path = (other / GetParam().dropped).string()] { queueDroppedFile(path); });
    headless::wait(0.3);
    headless::pressKey("j");  // open without saving the work
    headless::wait(3.5);
    if (GetParam().opens) paintCell(1, 1);
    headless::wait(1.2);
    headless::call([&] {
        RecoveryContents file = ownFile();
        EXPECT_EQ(file.folder, other.string());
        EXPECT_EQ(filesEndingIn(".recovery")[0],
                  recoveryFilePath(stateDir, other.string(), static_cast<std::uint32_t>(getpid())));
    });
    runUntilScriptEnds(startUp);
}

INSTANTIATE_TEST_SUITE_P(Drops, RecoveryFolderTest,
                         ::testing::Values(FolderCase{"APictureThatOpens", "kat.BIN", true},
                                           FolderCase{"OneThatDoesNot", "hus.BSV", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
