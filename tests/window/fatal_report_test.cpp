// SPDX-License-Identifier: MIT
// The installed editor's fatal report before any window is open: on a terminal it waits for the
// key it asks for, and gives the terminal back as it was; without a terminal it ends at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "window/child_process.h"

namespace fs = std::filesystem;

namespace {

constexpr char prompt[] = "Hit any key to return to system";

// A folder whose icon sheet is empty: the editor reads it before it opens its window, and its
// report is "Bad file mode".
class FatalReport : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vorpel-fatal-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "array.bar").close();
        ASSERT_TRUE(fs::exists(program)) << program << " is not installed; ctest installs it first";
    }
    void TearDown() override { fs::remove_all(folder); }

    // What the terminal shows until the prompt, read for at most the given seconds.
    static std::string readUntilPrompt(int terminal, double seconds) {
        std::string shown;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (shown.find(prompt) == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd ready{terminal, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            char bytes[256];
            ssize_t got = read(terminal, bytes, sizeof bytes);
            if (got <= 0) break;
            shown.append(bytes, static_cast<std::size_t>(got));
        }
        return shown;
    }

    // Waits up to the given seconds for the process to end; its exit status, or -1.
    static int exitStatus(pid_t pid, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) return -1;
            sleepFor(0.01);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path folder;
    std::string program = std::string(VORPEL_WINDOW_STAGE) + "/bin/vorpel";
};

TEST_F(FatalReport, OnATerminalWaitsForAKeyAndGivesTheTerminalBack) {
    int terminal = -1;
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (chdir(folder.c_str()) != 0) _exit(127);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(program.c_str(), program.c_str(), nullptr);
        _exit(127);
    }
    termios before{};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);

    std::string shown = readUntilPrompt(terminal, 10);
    EXPECT_NE(shown.find("Bad file mode"), std::string::npos) << shown;
    ASSERT_NE(shown.find(prompt), std::string::npos) << shown;
    EXPECT_EQ(exitStatus(pid, 0.5), -1) << "the program ended before a key came";
    termios waiting{};
    ASSERT_EQ(tcgetattr(terminal, &waiting), 0);
    EXPECT_FALSE(waiting.c_lflag & ICANON) << "one key ends the wait, not a line";

    ASSERT_EQ(write(terminal, "x", 1), 1);
    int status = exitStatus(pid, 5);
    if (status < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(status, 1);
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO)) << "the terminal is left as it was";
    close(terminal);
}

TEST_F(FatalReport, WithoutATerminalEndsAtOnce) {
    fs::path errors = folder / "errors.txt";
    ChildOptions options;  // standard input from /dev/null
    options.folder = folder.string();
    options.errors = errors.string();
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    EXPECT_EQ(runToEnd({program}, 5, options), 1) << "no key can come, so none is waited for";
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(std::string("Bad file mode\n") + prompt), std::string::npos) << text.str();
}

}  // namespace
