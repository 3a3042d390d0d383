// SPDX-License-Identifier: MIT
// When the watchdog of a signal ends a program stuck where it never polls again: two seconds after
// the first signal however many follow it, and, while a save of the user's is under way, once
// that save is done, but never later than ten seconds after the signal; a save in the background
// (the recovery file's) holds up nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/folder.h"
#include "platform/session.h"
#include "sdl_events/child_end.h"

namespace fs = std::filesystem;

namespace {

using std::chrono::steady_clock;

[[noreturn]] void stayStuck() {
    for (;;) pause();
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A user who presses Ctrl+C again and again, or a system that keeps sending SIGTERM, must not
// keep the stuck program alive.
TEST(WatchdogTiming, AStreamOfSignalsDoesNotPostponeTheEnd) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        startSession({});
        [[maybe_unused]] ssize_t told = write(started[1], "s", 1);
        stayStuck();
    }
    char told;
    ASSERT_EQ(read(started[0], &told, 1), 1);
    auto start = steady_clock::now();
    std::thread stream([child, start] {
        while (steady_clock::now() - start < std::chrono::seconds(6) && kill(child, SIGTERM) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    ChildEnd end = waitForChild(child, start, 10);
    stream.join();
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0);
    EXPECT_GE(end.seconds, 1.9);
    EXPECT_LT(end.seconds, 3.0);
}

namespace {

// A save that another editor's save holds up, at the folder lock, for a while or for good; the
// signal comes while it waits.
struct HeldSave {
    const char* name;
    bool background;  // the recovery file's, which the end never waits for
    double heldFor;   // seconds after the signal; a negative number: never let go
    double endsAfterAtLeast, endsBefore;
    const char* picture;  // what the file holds once the program has ended
};

void PrintTo(const HeldSave& held, std::ostream* out) { *out << held.name; }

class WatchdogAndASave : public ::testing::TestWithParam<HeldSave> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vorpel-watchdog-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "hus.BSV") << "old picture";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

}  // namespace

TEST_P(WatchdogAndASave, LetsTheSaveFinishButNotForEver) {
    const HeldSave& held = GetParam();
    int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    int saving[2];
    ASSERT_EQ(pipe(saving), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(lock);  // the holder's, not the saver's: the lock stays with the description
        startSession({});
        [[maybe_unused]] ssize_t told = write(saving[1], "s", 1);
        const std::string picture = "new picture";
        FileToSave file{(folder / "hus.BSV").string(),
                        std::span(reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size())};
        saveFiles(std::span(&file, 1), {.background = held.background});
        stayStuck();
    }
    char told;
    ASSERT_EQ(read(saving[0], &told, 1), 1);
    // The save soon waits at the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto start = steady_clock::now();
    kill(child, SIGTERM);
    if (held.heldFor >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(held.heldFor));
        close(lock);
    }
    ChildEnd end = waitForChild(child, start, 20);
    if (held.heldFor < 0) close(lock);
    ASSERT_TRUE(end.ended) << "still running after " << end.seconds << " s";
    EXPECT_EQ(end.status, 0);
    EXPECT_GE(end.seconds, held.endsAfterAtLeast);
    EXPECT_LT(end.seconds, held.endsBefore);
    EXPECT_EQ(contentsOf(folder / "hus.BSV"), held.picture);
}

INSTANTIATE_TEST_SUITE_P(HeldUp, WatchdogAndASave,
                         ::testing::Values(HeldSave{"ForFourSeconds", false, 4, 3.9, 5.5, "new picture"},
                                           HeldSave{"ForGood", false, -1, 9.9, 12, "old picture"},
                                           HeldSave{"InTheBackgroundForGood", true, -1, 1.9, 3, "old picture"}),
                         [](const auto& info) { return std::string(info.param.name); });
