// SPDX-License-Identifier: MIT
// The folder lock of saves: a save waits for another's to end, and a signal while it waits does
// not let it go on without the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "files/file_test_support.h"
#include "platform/folder.h"

namespace {

class FolderLockTest : public HeadlessTest {};

void ignoreSignal(int) {}

}  // namespace

TEST_F(FolderLockTest, ASaveWaitsForTheLockThroughSignalsThatInterruptTheWait) {
    writeFile("hus.BSV", "old picture");
    writeFile("hus.PAL", "old palette");
    // Another editor's save holds the folder.
    int held = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        ::close(held);  // the holder's, not the saver's: the lock stays with the description
        // A handler that lets a signal end a waiting call early, as the program's own do.
        struct sigaction action {};
        action.sa_handler = ignoreSignal;
        ::sigaction(SIGUSR1, &action, nullptr);
        const std::string picture = "new picture", palette = "new palette";
        const FileToSave files[] = {
            {"hus.BSV", std::span(reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size())},
            {"hus.PAL", std::span(reinterpret_cast<const std::uint8_t*>(palette.data()), palette.size())}};
        ::_exit(saveFiles(files, {.replaceExisting = true, .allOrNothing = true}).failure.empty() ? 0 : 1);
    }
    // Signals for a third of a second: the saver soon waits for the lock and each one comes
    // during that wait. A slow start only lets the test pass without showing the fault.
    for (int i = 0; i < 15; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(saver, SIGUSR1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(saver, &status, WNOHANG), 0) << "the save went on without the lock";
    EXPECT_EQ(readFile("hus.BSV"), "old picture");
    EXPECT_EQ(readFile("hus.PAL"), "old palette");
    ::close(held);
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readFile("hus.BSV"), "new picture");
    EXPECT_EQ(readFile("hus.PAL"), "new palette");
}
