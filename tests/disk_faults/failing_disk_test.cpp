// SPDX-License-Identifier: MIT
// The recovery file on a disk that refuses its writes: the user is told once, the write is tried
// again and lands once the disk takes it, and a restored file is kept until this editor's own is
// on the disk. No real disk fails a sync when a test asks, so this program links its own
// syncEntry in place of the file layer's: it fails every sync of a file under the folder a test
// names, with the error the test gives, and does every other one as the file layer's does.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "app/recovery_test_support.h"
#include "app/start_up.h"
#include "platform/regular_files.h"
#include "state/editor_state.h"

namespace {

std::string failingUnder;  // empty: no sync fails
int failingError = 0;

std::string pathOf(int fd) {
    char path[PATH_MAX];
    ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

bool syncEntry(int fd) {
    if (!failingUnder.empty() && pathOf(fd).starts_with(failingUnder)) {
        errno = failingError;
        return false;
    }
    return ::fsync(fd) == 0;
}

using namespace recovery_test;

namespace {

class FailingDiskTest : public RecoveryQuestionTest {
protected:
    void SetUp() override {
        RecoveryQuestionTest::SetUp();
        failingUnder.clear();
    }
    void TearDown() override {
        failingUnder.clear();
        RecoveryQuestionTest::TearDown();
    }
    // From the next poll on, every sync under the state folder fails with the error.
    void failSyncs(int error) const {
        headless::call([this, error] {
            failingUnder = stateDir;
            failingError = error;
        });
    }
    static void syncAgain() {
        headless::call([] { failingUnder.clear(); });
    }
};

struct FailureCase {
    const char* name;
    int error;
    const char* shown;  // the message box's second line
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RefusedWriteTest : public FailingDiskTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RefusedWriteTest, IsToldOnceTriedAgainAndWrittenOnceTheDiskTakesIt) {
    passTheSplash();
    pickColour(4);
    failSyncs(GetParam().error);
    paintCell(1, 1);
    headless::wait(0.5);
    headless::call([] {
        EXPECT_EQ(state.recovery.failure, GetParam().shown);
        if (GetParam().error == ENOSPC) {
            EXPECT_TRUE(screenMatchesGolden("recovery_disk_full"));
        }
    });
    headless::wait(3);
    for (int cell = 2; cell < 6; ++cell) {
        paintCell(cell, 1);
        headless::wait(0.6);
        headless::call([&] {
            EXPECT_TRUE(filesEndingIn(".recovery").empty());
            EXPECT_TRUE(filesEndingIn("").empty()) << "a temporary file was left";
            EXPECT_EQ(state.recovery.notice, RecoveryNotice::none) << "told twice";
        });
    }
    // Every change so far has been tried: only trying again writes the file.
    headless::wait(2);
    syncAgain();
    headless::wait(1.2);
    headless::call([&] {
        EXPECT_EQ(ownFile().cells[1 * 20 + 5], 4);
        EXPECT_TRUE(screenMatchesGolden("recovery_written_again"));
    });
    headless::wait(2);
    runUntilScriptEnds(startUp);
    ASSERT_EQ(headless::warningsPrinted().size(), 2u);
    EXPECT_NE(headless::warningsPrinted()[0].find(GetParam().shown), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Errors, RefusedWriteTest,
                         ::testing::Values(FailureCase{"DiskFull", ENOSPC, "Disk full"},
                                           FailureCase{"InputOutput", EIO, "Device I/O error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restored work is written to this editor's own file before the file it came from goes: while
// the disk refuses the write, the old file stays, and it goes once the new one is on the disk.
TEST_F(FailingDiskTest, ARestoredFileStaysUntilTheNewOneIsOnTheDisk) {
    RecoveryContents work = goneEditorsWork();
    writeOld(work);
    std::string bytes = readFile(oldPath);
    failSyncs(EIO);
    passTheSplash();
    headless::wait(0.3);
    headless::pressKey("j");
    headless::wait(0.5);
    headless::call([&] {
        EXPECT_EQ(state.work.picture.width, 7);
        EXPECT_EQ(readFile(oldPath), bytes);
    });
    headless::wait(3);
    syncAgain();
    headless::wait(1.2);
    runUntilScriptEnds(startUp);
    EXPECT_FALSE(fs::exists(oldPath));
    EXPECT_EQ(ownFile().cells, work.cells);
}

}  // namespace
