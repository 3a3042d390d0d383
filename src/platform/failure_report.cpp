// SPDX-License-Identifier: MIT
// The fatal failure report on the graphics screen and on the terminal, and the warnings the
// program goes on after.
#include "platform/failure_report.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/text.h"

namespace {

// The terminal's settings from before the key wait, and whether the wait has them changed.
termios terminalBefore{};
volatile sig_atomic_t terminalChanged = 0;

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
    std::atomic_signal_fence(std::memory_order_seq_cst);
    terminalChanged = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char key;
    // A signal ends the wait too: its handler lets read return.
    [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
    giveTerminalBack();
}

void giveTerminalBack() {
    if (!terminalChanged) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalBefore);
    terminalChanged = 0;
}

void printWarning(std::string_view text) { backendPrintWarning(text); }
