// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP and SIGINT in the window's back end: a thread of their own takes them, and the
// next poll of the program carries out the end they ask for; a watchdog on the same thread ends
// the process itself when the program never gets there.
//
// Every other thread blocks them: the program's own from the start of the session, before SDL
// starts any thread, and every thread started after it (SDL's, the audio's, the writer of the
// recovery file) by inheriting that. No handler of theirs ever interrupts a call of the program
// (a save's wait for the disk or its folder lock), and a signal cannot land on a thread that
// knows nothing of it. Waiting in no system call of the program's, the watchdog is not held up by
// a disk that holds up the program.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/failure_report.h"
#include "platform/folder.h"
#include "platform/sdl/sdl_session.h"
#include "platform/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// A program stuck in a library never comes back to its poll: waiting for an answer from a
// display server that stopped answering (at the latest when it takes its window away to end),
// or spinning in SDL's start on a compositor that went away. The watchdog ends the process
// itself when the program has not ended this long after the first signal. The unsaved work is
// then what the recovery file last got, at most about a second old on a quiet disk.
constexpr auto forcedEndAfter = std::chrono::seconds(2);
// A save of the user's under way then is let finish, up to this long after the first signal:
// cut short, a file written in place could be left half written. A save still not done by then
// waits on a disk that may never answer.
constexpr auto savesLetFinishFor = std::chrono::seconds(10);
// How often the watchdog looks whether that save is done.
constexpr auto saveLookedAtEvery = std::chrono::milliseconds(20);

// The highest status a signal asked for since the last poll took one; -1 for none.
std::atomic<int> caughtStatus = -1;
// The status the watchdog ends with: the highest any signal asked for; -1 before the first.
std::atomic<int> forcedEndStatus = -1;
// The exit line, ready to write, and its length; 0 while there is none. Written by the
// program's thread, read by the watchdog's.
std::array<std::atomic<char>, 256> forcedEndLine;
std::atomic<std::size_t> forcedEndLineLength = 0;

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&set, number);
    return set;
}

// Raises an atomic to a value, never lowers it.
void raiseTo(std::atomic<int>& status, int value) {
    int now = status.load();
    while (now < value && !status.compare_exchange_weak(now, value)) {
    }
}

// The watchdog's alarm, on its own thread alone: the write of the exit line waits for good (a
// terminal stopped with Ctrl+S, a full pipe).
void onLineStuck(int) { _exit(forcedEndStatus.load()); }

[[noreturn]] void endTheProcess() {
    // A signal that came while the fatal report's key wait had the terminal changed.
    giveTerminalBack();
    char line[sizeof forcedEndLine];
    std::size_t length = forcedEndLineLength.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < length; ++i) line[i] = forcedEndLine[i].load(std::memory_order_relaxed);
    alarm(1);
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, line, length);
    _exit(forcedEndStatus.load());
}

timespec timeUntil(Clock::time_point when) {
    auto left = std::max(Clock::duration::zero(), when - Clock::now());
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

void takeSignals() {
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    sigset_t ends = endSignals();
    std::optional<Clock::time_point> firstSignal;
    for (;;) {
        int number;
        if (!firstSignal) {
            number = sigwaitinfo(&ends, nullptr);
        } else {
            // Later signals raise the status but never postpone the end.
            Clock::time_point next = *firstSignal + forcedEndAfter;
            if (Clock::now() >= next) next = Clock::now() + saveLookedAtEvery;
            timespec wait = timeUntil(next);
            number = sigtimedwait(&ends, nullptr, &wait);
        }
        if (number > 0) {
            int status = endStatusForSignal(number);
            raiseTo(forcedEndStatus, status);
            raiseTo(caughtStatus, status);
            if (!firstSignal) firstSignal = Clock::now();
            continue;
        }
        if (!firstSignal) continue;
        Clock::time_point now = Clock::now();
        if (now < *firstSignal + forcedEndAfter) continue;
        if (saveUnderWay() && now < *firstSignal + savesLetFinishFor) continue;
        endTheProcess();
    }
}

}  // namespace

void startSignalWatch() {
    static bool started = false;
    if (started) return;
    started = true;
    struct sigaction stuck {};
    stuck.sa_handler = onLineStuck;
    sigemptyset(&stuck.sa_mask);
    sigaction(SIGALRM, &stuck, nullptr);
    // Blocked on this thread, and so on every thread started from here on, this one's first.
    sigset_t blocked = endSignals();
    sigaddset(&blocked, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    std::thread watch(takeSignals);
    pthread_setname_np(watch.native_handle(), "vorpel-signals");
    watch.detach();
}

int takeCaughtSignal() { return caughtStatus.exchange(-1); }

void keepForcedEndLine(const std::string& line) {
    forcedEndLineLength.store(0, std::memory_order_release);
    std::size_t length = std::min(line.size(), forcedEndLine.size());
    for (std::size_t i = 0; i < length; ++i) forcedEndLine[i].store(line[i], std::memory_order_relaxed);
    forcedEndLineLength.store(length, std::memory_order_release);
}
