// SPDX-License-Identifier: MIT
// Which thread takes the ending signals: all but one of the window back end's threads block
// SIGTERM, SIGHUP and SIGINT, the threads SDL starts for the window and the tone and the writer
// of the recovery file among them, so that no handler lands where nothing is ready for it; and a
// closed standard output ends nothing, for SIGPIPE is ignored.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files_behind.h"
#include "platform/session.h"
#include "sdl_events/child_end.h"

namespace fs = std::filesystem;

namespace {

// The value of a "Name:\t..." line of a /proc status file.
std::string statusField(const fs::path& status, const std::string& name) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":")) return line.substr(name.size() + 1);
    return {};
}

bool inMask(const std::string& hex, int signal) {
    return (std::strtoull(hex.c_str(), nullptr, 16) >> (signal - 1)) & 1;
}

// What is wrong with the threads of this process, one line each; empty when nothing is.
std::string wrongThreads() {
    std::ostringstream wrong;
    int takers = 0, threads = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        ++threads;
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        std::string blocked = statusField(task.path() / "status", "SigBlk");
        bool blocksAll = inMask(blocked, SIGTERM) && inMask(blocked, SIGHUP) && inMask(blocked, SIGINT);
        if (name == "vorpel-signals")
            ++takers;
        else if (!blocksAll)
            wrong << "thread " << name << " does not block the ending signals (SigBlk " << blocked << ")\n";
    }
    if (takers != 1) wrong << takers << " threads take the signals\n";
    if (threads < 5) wrong << "only " << threads << " threads: the tone, the writer or the library started none\n";
    if (!inMask(statusField("/proc/self/status", "SigIgn"), SIGPIPE)) wrong << "SIGPIPE is not ignored\n";
    return wrong.str();
}

}  // namespace

TEST(SignalThreads, OnlyTheSignalsOwnThreadTakesThemAfterTheWindowTheToneAndTheWriterStarted) {
    fs::path file = fs::temp_directory_path() / ("vorpel-signal-threads-" + std::to_string(getpid()));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        startSession({});
        backendOpenScreen();
        playTone(440, 2);
        writeFileBehind(file.string(), {1, 2, 3});
        finishFilesBehind();
        // A thread a library starts of its own, as a sound server's client library does for the
        // tone, with none of SDL's care: it takes the mask of the thread that starts it.
        std::promise<void> checked;
        std::thread library([done = checked.get_future()] { done.wait(); });
        pthread_setname_np(library.native_handle(), "library");
        std::string wrong = wrongThreads();
        checked.set_value();
        library.join();
        [[maybe_unused]] ssize_t written = write(report[1], wrong.data(), wrong.size());
        _exit(wrong.empty() ? 0 : 1);
    }
    close(report[1]);
    ChildEnd end = waitForChild(child, std::chrono::steady_clock::now(), 20);
    std::string wrong;
    char block[1024];
    for (ssize_t got; (got = read(report[0], block, sizeof block)) > 0;) wrong.append(block, std::size_t(got));
    close(report[0]);
    fs::remove(file);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.status, 0) << wrong;
    EXPECT_EQ(wrong, "");
}
