// SPDX-License-Identifier: MIT
// The window back end's watchdog for the end a signal asks for: a program stuck where it never
// comes back to its poll still ends, with the status the signal asks for and the exit line, and
// with the terminal as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure_report.h"
#include "platform/session.h"

namespace {

constexpr char exitLine[] = "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026";

struct StuckCase {
    const char* name;
    std::vector<int> signals;
    bool outputFull;  // standard output takes nothing more (a terminal stopped with Ctrl+S)
    int status;
    std::string output;
};

void PrintTo(const StuckCase& stuck, std::ostream* out) { *out << stuck.name; }

class SignalWatchdog : public ::testing::TestWithParam<StuckCase> {};

// In a child process: the session started and the exit line given as start-up does, the
// signals, and then a call that never returns instead of the next poll.
[[noreturn]] void runStuck(const StuckCase& stuck, int output) {
    dup2(output, STDOUT_FILENO);
    if (stuck.outputFull) {
        fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
        char filler[4096];
        std::fill(std::begin(filler), std::end(filler), 'x');
        while (write(STDOUT_FILENO, filler, sizeof filler) > 0) {
        }
        fcntl(STDOUT_FILENO, F_SETFL, 0);
    }
    startSession({});
    setForcedEndLine(exitLine, 8);
    for (int number : stuck.signals) raise(number);
    for (;;) pause();
}

TEST_P(SignalWatchdog, EndsAProgramThatNeverPollsAgain) {
    const StuckCase& stuck = GetParam();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) runStuck(stuck, pipeEnds[1]);
    close(pipeEnds[1]);

    int waitStatus = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &waitStatus, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &waitStatus, 0);
    }
    std::string output;
    char block[4096];
    for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) > 0;) output.append(block, std::size_t(got));
    close(pipeEnds[0]);
    output.erase(0, output.find_first_not_of('x'));

    ASSERT_EQ(done, child) << "still running after " << seconds << " s";
    ASSERT_TRUE(WIFEXITED(waitStatus)) << "ended by signal " << WTERMSIG(waitStatus);
    EXPECT_EQ(WEXITSTATUS(waitStatus), stuck.status);
    EXPECT_EQ(output, stuck.output);
    // The program itself has two seconds to carry out the end; the watchdog ends it soon after.
    EXPECT_GE(seconds, 1.9);
    EXPECT_LT(seconds, 5.0);
}

const std::string line = std::string(exitLine) + "\n";

INSTANTIATE_TEST_SUITE_P(Signals, SignalWatchdog,
                         ::testing::Values(StuckCase{"Term", {SIGTERM}, false, 0, line},
                                           StuckCase{"Hup", {SIGHUP}, false, 0, line},
                                           StuckCase{"Int", {SIGINT}, false, 1, line},
                                           // An interrupt outranks an earlier request for 0.
                                           StuckCase{"TermThenInt", {SIGTERM, SIGINT}, false, 1, line},
                                           // The line cannot go out: the process ends without it.
                                           StuckCase{"TermWithOutputFull", {SIGTERM}, true, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal that comes just before the fatal report's key wait on a terminal begins cannot end
// that wait; the watchdog must give the terminal back as the wait would, echo and all.
TEST(SignalWatchdogOnATerminal, GivesBackATerminalTheKeyWaitChanged) {
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        startSession({});
        raise(SIGTERM);
        waitForTerminalKey();
        _exit(3);  // a key, which the test never sends
    }
    termios before{};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    int waitStatus = 0;
    pid_t done = 0;
    auto start = std::chrono::steady_clock::now();
    while ((done = waitpid(child, &waitStatus, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &waitStatus, 0);
    }
    ASSERT_EQ(done, child) << "the key wait held the program";
    EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0);
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO));
    close(terminal);
}

}  // namespace
