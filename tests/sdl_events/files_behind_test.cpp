// SPDX-License-Identifier: MIT
// The window back end's writer of files behind the program's back: once finished, what was
// handed over last is on the disk, and a deletion after writes still waiting leaves no file; and
// the recovery file's ends of the program wait for it.
#include "platform/files_behind.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/recovery.h"
#include "core/picture.h"
#include "files/recovery_file.h"
#include "state/editor_state.h"

namespace fs = std::filesystem;

namespace {

// A few megabytes, so that the writer is still at work when the test goes on.
std::vector<std::uint8_t> bytesOf(int seed) {
    std::vector<std::uint8_t> bytes(4 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct FilesBehindTest : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("vorpel-behind-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = folder / "work.recovery";
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(FilesBehindTest, TheLastWriteIsOnTheDiskOnceFinished) {
    for (int seed = 1; seed <= 4; ++seed) writeFileBehind(file.string(), bytesOf(seed));
    finishFilesBehind();
    EXPECT_EQ(fileBytes(file), bytesOf(4));
    auto outcomes = takeFileBehindOutcomes();
    ASSERT_FALSE(outcomes.empty());
    for (const FileBehindOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.path, file.string());
        EXPECT_EQ(outcome.failure, "");
    }
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(FilesBehindTest, ADeletionAfterWaitingWritesLeavesNoFile) {
    for (int seed = 1; seed <= 4; ++seed) writeFileBehind(file.string(), bytesOf(seed));
    deleteFileBehind(file.string());
    finishFilesBehind();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FilesBehindTest, AFailedWriteIsReportedOnceWithItsPath) {
    std::string missing = (folder / "missing" / "work.recovery").string();
    writeFileBehind(missing, bytesOf(1));
    finishFilesBehind();
    auto outcomes = takeFileBehindOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].path, missing);
    EXPECT_EQ(outcomes[0].failure, "File not found");
    EXPECT_TRUE(takeFileBehindOutcomes().empty());
}

// A change of the work in the history's eyes: unsaved, and new to the recovery file.
void changeWork(int colour) {
    state.work.picture.at(99, 99) = colour;
    ++state.undoHistory.version;
    ++state.undoHistory.edits;
}

std::vector<fs::path> recoveryFiles(const fs::path& stateFolder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(stateFolder)) files.push_back(entry.path());
    return files;
}

TEST_F(FilesBehindTest, TheRecoveryFileIsOnTheDiskAtTheEndsOfTheProgram) {
    fs::path work = folder / "billeder", stateFolder = folder / "state" / "vorpel";
    fs::create_directories(work);
    fs::path before = fs::current_path();
    fs::current_path(work);
    ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    startRecovery();
    allocatePicture(state.work.picture, 100, 100);

    // A write from the poll, a newer change, then a forced end: the newer work is on the disk.
    changeWork(4);
    keepRecoveryCurrent(10);
    changeWork(5);
    writeRecoveryNow();
    auto files = recoveryFiles(stateFolder);
    ASSERT_EQ(files.size(), 1u);
    RecoveryFile read = readRecoveryFile(fileBytes(files[0]));
    ASSERT_EQ(read.result, RecoveryRead::read);
    EXPECT_EQ(read.contents.cells.back(), 5);

    // A write from the poll still under way when the user quits leaves no file behind it.
    changeWork(6);
    keepRecoveryCurrent(20);
    discardRecovery();
    EXPECT_TRUE(recoveryFiles(stateFolder).empty());

    fs::current_path(before);
    ::unsetenv("XDG_STATE_HOME");
}
