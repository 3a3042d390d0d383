// SPDX-License-Identifier: MIT
// The window back end's writer of files behind the program's back on a slow disk: a file is
// renamed in while the folder of the one before is still syncing, so a kill loses no more than
// one sync; a write is on the disk (and reported so) only with its folder synced; and a sync
// that fails is the write's outcome. This program links its own syncEntry in place of the file
// layer's: it holds every sync of a folder until the test lets them go, and fails the syncs of
// files when a test asks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files_behind.h"
#include "platform/regular_files.h"

namespace fs = std::filesystem;

namespace {

std::mutex gateLock;
std::condition_variable gateOpened;
bool foldersHeld = false;
bool filesFail = false;

}  // namespace

bool syncEntry(int fd) {
    struct stat info {};
    ::fstat(fd, &info);
    if (S_ISDIR(info.st_mode)) {
        std::unique_lock hold(gateLock);
        gateOpened.wait(hold, [] { return !foldersHeld; });
    } else if (filesFail) {
        errno = EIO;
        return false;
    }
    return ::fsync(fd) == 0;
}

namespace {

void holdFolderSyncs(bool held) {
    std::lock_guard hold(gateLock);
    foldersHeld = held;
    gateOpened.notify_all();
}

std::vector<std::uint8_t> bytesOf(int seed) { return std::vector<std::uint8_t>(1000, static_cast<std::uint8_t>(seed)); }

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits up to ten seconds, however loaded the machine, for the file to hold the bytes.
bool becomes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fileBytes(path) != bytes)
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

struct SlowDiskTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("vorpel-slow-disk-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = folder / "work.recovery";
    void SetUp() override {
        fs::create_directories(folder);
        filesFail = false;
        takeFileBehindOutcomes();
    }
    void TearDown() override {
        holdFolderSyncs(false);
        filesFail = false;
        finishFilesBehind();
        fs::remove_all(folder);
    }
};

}  // namespace

TEST_F(SlowDiskTest, ANewFileIsRenamedInWhileTheFolderOfTheOneBeforeStillSyncs) {
    holdFolderSyncs(true);
    writeFileBehind(file.string(), bytesOf(1));
    ASSERT_TRUE(becomes(file, bytesOf(1)));
    EXPECT_TRUE(takeFileBehindOutcomes().empty()) << "on the disk before its folder was synced";
    writeFileBehind(file.string(), bytesOf(2));
    EXPECT_TRUE(becomes(file, bytesOf(2))) << "the second write waited for the first one's folder";
    holdFolderSyncs(false);
    finishFilesBehind();
    auto outcomes = takeFileBehindOutcomes();
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.back().path, file.string());
    EXPECT_EQ(outcomes.back().failure, "");
}

TEST_F(SlowDiskTest, FinishingWaitsUntilTheFolderIsSynced) {
    holdFolderSyncs(true);
    writeFileBehind(file.string(), bytesOf(1));
    ASSERT_TRUE(becomes(file, bytesOf(1)));
    auto finished = std::async(std::launch::async, finishFilesBehind);
    EXPECT_EQ(finished.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    holdFolderSyncs(false);
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(SlowDiskTest, ASyncThatFailsIsTheWritesOutcomeAndLeavesNothing) {
    filesFail = true;
    writeFileBehind(file.string(), bytesOf(1));
    finishFilesBehind();
    auto outcomes = takeFileBehindOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].path, file.string());
    EXPECT_EQ(outcomes[0].failure, "Device I/O error");
    EXPECT_TRUE(fs::is_empty(folder));
}
