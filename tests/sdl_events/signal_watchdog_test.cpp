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
#include "sdl_events/child_end.h"

namespace {

constexpr char exitLine[] = "VORPEL Version " VORPEL_VERSION " - Vorpel, 2026";

// Where standard output goes: a pipe that takes the line, one full for good (a terminal stopped
// with Ctrl+S), or one whose reader has gone.
enum class Output { open, full, closed };

struct StuckCase {
    const char* name;
    std::vector<int> signals;
    Output output;
    int status;
    std::string printed;
};

void PrintTo(const StuckCase& stuck, std::ostream* out) { *out << stuck.name; }

class SignalWatchdog : public ::testing::TestWithParam<StuckCase> {};

// In a child process: the session started and the exit line given as start-up does, the
// signals, and then a call that never returns instead of the next poll. The signals are sent to
// the process, as a user or the system sends them.
[[noreturn]] void runStuck(const StuckCase& stuck, int output, int reading) {
    dup2(output, STDOUT_FILENO);
    close(reading);
    if (stuck.output == Output::full) {
        fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
        char filler[4096];
        std::fill(std::begin(filler), std::end(filler), 'x');
        while (write(STDOUT_FILENO, filler, sizeof filler) > 0) {
        }
        fcntl(STDOUT_FILENO, F_SETFL, 0);
    }
    startSession({});
    setForcedEndLine(exitLine, 8);
    for (int number : stuck.signals) kill(getpid(), number);
    for (;;) pause();
}

TEST_P(SignalWatchdog, EndsAProgramThatNeverPollsAgain) {
    const StuckCase& stuck = GetParam();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) runStuck(stuck, pipeEnds[1], pipeEnds[0]);
    close(pipeEnds[1]);
    if (stuck.output == Output::closed) close(pipeEnds[0]);

    ChildEnd end = waitForChild(child, start, 10);
    std::string printed;
    if (stuck.output != Output::closed) {
        char block[4096];
        for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) > 0;) printed.append(block, std::size_t(got));
        close(pipeEnds[0]);
        printed.erase(0, printed.find_first_not_of('x'));
    }

    ASSERT_TRUE(end.ended) << "still running after " << end.seconds << " s";
    EXPECT_EQ(end.status, stuck.status);
    EXPECT_EQ(printed, stuck.printed);
    // The program itself has two seconds to carry out the end; the watchdog ends it soon after.
    EXPECT_GE(end.seconds, 1.9);
    EXPECT_LT(end.seconds, 5.0);
}

const std::string line = std::string(exitLine) + "\n";

INSTANTIATE_TEST_SUITE_P(Signals, SignalWatchdog,
                         ::testing::Values(StuckCase{"Term", {SIGTERM}, Output::open, 0, line},
                                           StuckCase{"Hup", {SIGHUP}, Output::open, 0, line},
                                           StuckCase{"Int", {SIGINT}, Output::open, 1, line},
                                           // An interrupt outranks a request for 0, before or after it.
                                           StuckCase{"TermThenInt", {SIGTERM, SIGINT}, Output::open, 1, line},
                                           StuckCase{"IntThenTerm", {SIGINT, SIGTERM}, Output::open, 1, line},
                                           // The line cannot go out: the process ends without it.
                                           StuckCase{"TermWithOutputFull", {SIGTERM}, Output::full, 0, ""},
                                           // Nor does a pipe nobody reads change the status.
                                           StuckCase{"TermWithOutputClosed", {SIGTERM}, Output::closed, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fatal report's key wait on a terminal ends when a signal asks for the end, whether it came
// just before the wait began or while it waits, and gives the terminal back as a key would.
class SignalInTheKeyWait : public ::testing::TestWithParam<bool> {};

TEST_P(SignalInTheKeyWait, EndsTheWaitAndGivesTheTerminalBack) {
    bool beforeTheWait = GetParam();
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        startSession({});
        if (beforeTheWait) kill(getpid(), SIGTERM);
        waitForTerminalKey();
        _exit(3);  // the wait is over
    }
    termios before{};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    auto start = std::chrono::steady_clock::now();
    if (!beforeTheWait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(child, SIGTERM);
    }
    ChildEnd end = waitForChild(child, start, 10);
    ASSERT_TRUE(end.ended) << "the key wait held the program";
    EXPECT_EQ(end.status, 3) << "the watchdog had to end it";
    EXPECT_LT(end.seconds, 1.5);
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO));
    close(terminal);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndDuring, SignalInTheKeyWait, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "justBeforeTheWait" : "whileItWaits"; });

}  // namespace
