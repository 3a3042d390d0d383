// SPDX-License-Identifier: MIT
// Saves against the permissions the user set: a file the user may not write stays as it is and
// the save says so; a folder the user may not write still takes a save into an existing file;
// a replaced file keeps its mode.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "files/bin.h"
#include "files/bsv.h"
#include "files/file_test_support.h"
#include "files/plain_user.h"

namespace fs = std::filesystem;

namespace {

class PermissionsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        user = plainUser();
        if (!user.found)
            GTEST_SKIP() << "no plain user to run the checks as (the tests run as root without \"nobody\")";
        // The plain user may not be able to read the source tree.
        for (const char* golden : {"save_permission_denied", "save_partly_written"}) preloadGolden(golden);
        prepareEditor();
        paintTestPicture(3, 3);
        state.work.modifiedFlag = 'T';
        // The plain user owns the folder unless a case says otherwise.
        chownAll(".", user.uid, user.gid);
    }
    void TearDown() override {
        ::chmod(folder.c_str(), 0755);
        HeadlessTest::TearDown();
    }

    static void chownAll(const char* path, uid_t uid, gid_t gid) {
        if (::geteuid() == 0) ::lchown(path, uid, gid);
    }

    void asPlainUser(const std::function<void()>& body) { runAsPlainUser(user, body); }

    PlainUser user;
};

// Whether the screen shows the failure's message box now.
void expectMessageShown(const std::string& golden) {
    headless::wait(1);
    headless::call([golden] { EXPECT_TRUE(screenMatchesGolden(golden)); });
}

}  // namespace

TEST_F(PermissionsTest, ReadOnlyFileIsNotReplacedAndTheSaveSaysSo) {
    writeFile("hus.BIN", std::string(2000, 'x'));
    ::chmod("hus.BIN", 0444);
    chownAll("hus.BIN", user.uid, user.gid);
    asPlainUser([] {
        expectMessageShown("save_permission_denied");
        auto outcome = headless::run([] { saveBin("hus"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(readFile("hus.BIN"), std::string(2000, 'x'));
        EXPECT_EQ(state.work.modifiedFlag, 'T');
    });
    for (auto& entry : fs::directory_iterator(".")) EXPECT_EQ(entry.path().filename(), "hus.BIN");
}

TEST_F(PermissionsTest, AnotherUsersFileIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    writeFile("hus.PAL", std::string(768, 'p'));
    ::chmod("hus.PAL", 0644);  // root's, readable by all, writable by root only
    asPlainUser([] {
        auto outcome = headless::run([] { saveBsv("hus"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(readFile("hus.PAL"), std::string(768, 'p'));
        // The check comes before anything is written: no BSV beside the old palette.
        EXPECT_FALSE(fs::exists("hus.BSV"));
    });
}

TEST_F(PermissionsTest, ReadOnlyFolderTakesASaveIntoAnExistingFileKeepingItsTail) {
    writeFile("hus.BIN", std::string(2000, 'x'));
    writeFile("hus.BSV", std::string(500, 'b'));
    writeFile("hus.PAL", std::string(900, 'p'));
    for (const char* name : {"hus.BIN", "hus.BSV", "hus.PAL"}) chownAll(name, user.uid, user.gid);
    ::chmod(".", 0555);
    asPlainUser([] {
        auto bin = runConfirmedSave([] { saveBin("hus"); });
        EXPECT_EQ(bin.ending, headless::Ending::returned) << describe(bin);
        std::string file = readFile("hus.BIN");
        EXPECT_EQ(file.size(), 2000u);
        EXPECT_EQ(file.substr(768, 4), bytesOf({3, 0, 3, 0}));
        EXPECT_EQ(file.substr(772 + 9), std::string(2000 - 781, 'x'));

        auto bsv = runConfirmedSave([] { saveBsv("hus"); });
        EXPECT_EQ(bsv.ending, headless::Ending::returned) << describe(bsv);
        EXPECT_EQ(readFile("hus.BSV").size(), 20u);  // a BSV has no tail: 3 × 3 + 11 bytes
        EXPECT_EQ(readFile("hus.PAL").size(), 900u);
        EXPECT_EQ(state.work.modifiedFlag, 'F');
    });
}

TEST_F(PermissionsTest, ReadOnlyFolderRefusesANewFile) {
    ::chmod(".", 0555);
    asPlainUser([] {
        auto outcome = headless::run([] { saveBin("ny"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_FALSE(fs::exists("ny.BIN"));
        EXPECT_EQ(state.work.modifiedFlag, 'T');
    });
}

TEST_F(PermissionsTest, AnotherUsersWritablePaletteInAStickyFolderIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    chownAll(".", 0, 0);
    ::chmod(".", 01777);
    writeFile("hus.PAL", std::string(900, 'p'));
    ::chmod("hus.PAL", 0666);
    asPlainUser([] {
        auto outcome = runConfirmedSave([] { saveBsv("hus"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        std::string palette = readFile("hus.PAL");
        EXPECT_EQ(palette.size(), 900u);
        EXPECT_EQ(palette.substr(0, 768), std::string(state.work.palette.begin(), state.work.palette.end()));
        EXPECT_EQ(readFile("hus.BSV").size(), 20u);
        EXPECT_EQ(state.work.modifiedFlag, 'F');
    });
    struct stat info {};
    ASSERT_EQ(::stat("hus.PAL", &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
}

TEST_F(PermissionsTest, ReplacedFilesKeepTheirMode) {
    writeFile("hus.PAL", std::string(768, 'p'));
    writeFile("hus.BSV", "old");
    ::chmod("hus.PAL", 0600);
    ::chmod("hus.BSV", 0640);
    for (const char* name : {"hus.BSV", "hus.PAL"}) chownAll(name, user.uid, user.gid);
    asPlainUser([] {
        auto outcome = runConfirmedSave([] { saveBsv("hus"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(fs::status("hus.PAL").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status("hus.BSV").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(readFile("hus.BSV").size(), 20u);
    });
}

// A new file gets 0666 less the user's umask, which the save leaves as it was.
class NewFileModeTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        prepareEditor();
        paintTestPicture(3, 3);
        before = ::umask(022);
    }
    void TearDown() override {
        ::umask(before);
        HeadlessTest::TearDown();
    }
    mode_t before = 022;
};

TEST_F(NewFileModeTest, ANewPictureAndPaletteGetTheModeTheUmaskLeaves) {
    using enum fs::perms;
    const std::pair<mode_t, fs::perms> cases[] = {
        {022, owner_read | owner_write | group_read | others_read},
        {027, owner_read | owner_write | group_read},
        {077, owner_read | owner_write},
        {0, owner_read | owner_write | group_read | group_write | others_read | others_write}};
    for (auto [mask, mode] : cases) {
        SCOPED_TRACE(mask);
        for (const char* name : {"hus.BSV", "hus.PAL"}) fs::remove(name);
        ::umask(mask);
        auto outcome = runConfirmedSave([] { saveBsv("hus"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        for (const char* name : {"hus.BSV", "hus.PAL"}) EXPECT_EQ(fs::status(name).permissions() & all, mode) << name;
        EXPECT_EQ(::umask(mask), mask) << "the save changed the umask";
    }
}

// Writes past the limit fail as on a full disk.
static void limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TEST_F(PermissionsTest, PictureWrittenInPlaceBesideAPaletteThatFailedSaysWhichWasWritten) {
    writeFile("hus.BSV", std::string(500, 'b'));
    writeFile("hus.PAL", std::string(768, 'p'));
    for (const char* name : {"hus.BSV", "hus.PAL"}) chownAll(name, user.uid, user.gid);
    ::chmod(".", 0555);
    asPlainUser([] {
        limitFileSize(700);
        headless::wait(1);
        headless::call([] {
            // The limit is for the save; the check may write the screen beside the test.
            limitFileSize(RLIM_INFINITY);
            EXPECT_TRUE(screenMatchesGolden("save_partly_written"));
            limitFileSize(700);
        });
        auto outcome = headless::run([] { saveBsv("hus"); });
        EXPECT_EQ(outcome.ending, headless::Ending::returned) << describe(outcome);
        EXPECT_EQ(readFile("hus.BSV").size(), 20u);
        // Written in place, the palette took what the disk had room for before the write failed.
        EXPECT_EQ(readFile("hus.PAL").substr(700), std::string(68, 'p'));
        EXPECT_EQ(state.work.modifiedFlag, 'T');
    });
}
