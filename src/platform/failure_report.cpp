// SPDX-License-Identifier: MIT
// The fatal failure report on the graphics screen and on the terminal, and the warnings the
// program goes on after.
#include "platform/failure_report.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "platform/text.h"

namespace {

// The terminal's settings from before the key wait, and whether the wait has them changed. The
// watchdog of a signal, on a thread of its own, gives them back should it end the process.
termios terminalBefore{};
std::atomic<bool> terminalChanged = false;

// How often the key wait looks whether a signal asked for the end.
constexpr int lookEveryMilliseconds = 50;

}  // namespace

void drawFailureReport(std::string_view message) {
    // The report may come before start-up has loaded the font (the splash's files) or with
    // every colour black (the splash blacks them out first).
    loadFont();
    hidePointer();
    setColourRegister(0, 0, 0, 0);
    setColourRegister(7, 42, 42, 42);
    clearScreen();
    drawText(message, 8, 8, 7, 1, 0, 0);
    drawText(text(TextKey::failurePrompt), 8, 20, 7, 1, 0, 0);
}

void waitForTerminalKey() {
    if (!isatty(STDIN_FILENO)) return;
    if (tcgetattr(STDIN_FILENO, &terminalBefore) != 0) return;
    // One key, not a line: no echo, no waiting for Enter.
    termios raw = terminalBefore;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminalChanged = true;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    // A signal that asks for the end ends the wait too.
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, lookEveryMilliseconds) > 0) {
            char key;
            [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
            break;
        }
        backendCheckSession();
        if (sessionEndAsked()) break;
    }
    giveTerminalBack();
}

void giveTerminalBack() {
    if (terminalChanged.exchange(false)) tcsetattr(STDIN_FILENO, TCSANOW, &terminalBefore);
}

void printWarning(std::string_view text) { backendPrintWarning(text); }
