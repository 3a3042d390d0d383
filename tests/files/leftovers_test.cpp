// SPDX-License-Identifier: MIT
// Temporary files of saves that died: the program knows its own by their names and removes the
// stale ones, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "core/picture_formats.h"
#include "files/file_test_support.h"
#include "platform/folder.h"

namespace fs = std::filesystem;

namespace {

class LeftoversTest : public HeadlessTest {};

// The id of a process that has ended.
pid_t endedProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void makeOld(const std::string& path) {
    timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<std::string> namesInFolder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(LeftoversTest, OnlyTheProgramsOwnStaleTemporariesAreRemoved) {
    std::string dead = std::to_string(endedProcess()), alive = std::to_string(::getpid());
    struct Leftover {
        std::string name;
        bool old;
        bool removed;
    };
    std::vector<Leftover> leftovers = {
        {".vorpel-tmp-" + dead + "-aB3xYz", true, true},
        {".vorpel-tmp-" + dead + "-Fresh1", false, false},  // its save may just have begun
        {".vorpel-tmp-" + alive + "-Alive1", true, false},  // a running editor's
        {".vorpel-tmp-x" + dead + "-aB3xYz", true, false},
        {".vorpel-tmp-" + dead + "-toolong", true, false},
        {".hus.BSV.aB3xYz", true, false},
        {"hus.BSV", true, false},
    };
    for (const Leftover& leftover : leftovers) {
        writeFile(leftover.name, "x");
        if (leftover.old) makeOld(leftover.name);
    }
    std::string link = ".vorpel-tmp-" + dead + "-Link01", folderNamedSo = ".vorpel-tmp-" + dead + "-Dir001";
    fs::create_symlink("hus.BSV", link);
    fs::create_directory(folderNamedSo);
    makeOld(link);
    makeOld(folderNamedSo);

    listFolder("BSV");  // a listing clears the folder first
    for (const Leftover& leftover : leftovers) EXPECT_EQ(fs::exists(leftover.name), !leftover.removed) << leftover.name;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_directory(folderNamedSo));
}

// Saves killed at random moments leave at most their temporary files, never a broken picture,
// and those files go once they are stale.
TEST_F(LeftoversTest, SavesKilledMidwayLeaveWholeFilesAndRemovableStrays) {
    const std::vector<std::uint8_t> picture = bsvFileBytes(blockOf(blankPicture(10, 10)));
    const std::vector<std::uint8_t> palette(768, 9);
    // A picture is there from the start, so the end does not hang on a killed saver having
    // finished one on a loaded machine.
    writeFile("hus.BSV", std::string(picture.begin(), picture.end()));
    writeFile("hus.PAL", std::string(1000, 'p'));
    std::mt19937 random(13);
    constexpr int rounds = 150;
    for (int round = 0; round < rounds; ++round) {
        pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            const FileToSave files[] = {{"hus.BSV", picture, false}, {"hus.PAL", palette, true}};
            for (;;) saveFiles(files);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        ASSERT_EQ(readFile("hus.BSV").size(), picture.size()) << "round " << round;
        ASSERT_EQ(readFile("hus.PAL").size(), 1000u) << "round " << round;
    }
    int strays = 0;
    for (const std::string& name : namesInFolder())
        if (name != "hus.BSV" && name != "hus.PAL") {
            EXPECT_TRUE(name.starts_with(".vorpel-tmp-")) << name;
            makeOld(name);
            ++strays;
        }
    RecordProperty("strays", strays);
    listFolder("BSV");
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"hus.BSV", "hus.PAL"}));
}

TEST_F(LeftoversTest, StartUpRemovesStaleTemporaries) {
    std::string stale = ".vorpel-tmp-" + std::to_string(endedProcess()) + "-aB3xYz";
    writeFile(stale, "x");
    makeOld(stale);
    prepareEditor();
    EXPECT_FALSE(fs::exists(stale));
}
