// SPDX-License-Identifier: MIT
// The file layer's saves of several files: two savers of one pair never mix their files, and a
// save that must be all or nothing fails before it writes when a target cannot be replaced.
#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "files/plain_user.h"
#include "harness/harness.h"

namespace fs = std::filesystem;

namespace {

class SaveFilesTest : public HeadlessTest {};

// Saves a picture and its palette whose bytes all say who saved them.
void savePairMarked(std::uint8_t mark) {
    std::vector<std::uint8_t> picture(20, mark), palette(768, mark);
    const FileToSave files[] = {{"hus.BSV", picture, false}, {"hus.PAL", palette, true}};
    saveFiles(files);
}

}  // namespace

TEST_F(SaveFilesTest, TwoSaversOfOnePairLeaveOnesPictureBesideItsOwnPalette) {
    for (int round = 0; round < 40; ++round) {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t savers[2];
        for (int s = 0; s < 2; ++s) {
            savers[s] = ::fork();
            ASSERT_GE(savers[s], 0);
            if (savers[s] == 0) {
                ::close(start[1]);
                char go;
                if (::read(start[0], &go, 1) < 0) ::_exit(1);  // both start when the pipe closes
                savePairMarked(static_cast<std::uint8_t>(s + 1));
                ::_exit(0);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        for (pid_t saver : savers) ::waitpid(saver, nullptr, 0);
        std::string picture = readFile("hus.BSV"), palette = readFile("hus.PAL");
        ASSERT_EQ(picture.size(), 20u);
        ASSERT_EQ(palette.size(), 768u);
        ASSERT_EQ(picture[0], palette[0]) << "round " << round << ": the pair is mixed";
    }
}

TEST_F(SaveFilesTest, AllOrNothingSaveFailsBeforeWritingWhenAStickyFolderKeepsATarget) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    PlainUser user = plainUser();
    if (!user.found) GTEST_SKIP() << "no plain user to run the check as";
    fs::create_directory("own");
    fs::create_directory("shared");
    ::chmod("shared", 01777);
    writeFile("own/a.out", "old a");
    writeFile("shared/b.out", "old b");
    ::chmod("shared/b.out", 0666);  // root's, writable by all, in a folder only its owner may replace it in
    giveToPlainUser("own", user);
    giveToPlainUser("own/a.out", user);
    runAsPlainUser(user, [] {
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        const FileToSave files[] = {{"own/a.out", bytes, false}, {"shared/b.out", bytes, false}};
        SaveOutcome outcome = saveFiles(files, {.replaceExisting = true, .allOrNothing = true});
        EXPECT_EQ(outcome.failure, "Permission denied");
        EXPECT_EQ(outcome.failedPath, "shared/b.out");
        EXPECT_EQ(readFile("own/a.out"), "old a");
        EXPECT_EQ(readFile("shared/b.out"), "old b");
        for (const char* folder : {"own", "shared"})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_FALSE(entry.path().filename().string().starts_with(".vorpel-tmp-")) << entry.path();
    });
}
