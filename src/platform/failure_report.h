// SPDX-License-Identifier: MIT
// The fatal failure report as the platform shows it: drawn over the graphics screen when that
// is open, else on the terminal.
#pragma once

#include <string_view>

// Draws the report over the whole graphics screen, light grey on black as on a text screen, in
// the built-in font: whatever the program has loaded or set the colours to, it can be read. Used
// by the window back end.
void drawFailureReport(std::string_view message);
// Waits for one key on the terminal, as the report asks, or until a signal asks for the end;
// returns at once when standard input is no terminal (a program started from a desktop, a
// script, a test).
void waitForTerminalKey();
// Gives the terminal its settings back while that wait has them changed; for the watchdog of a
// signal, which ends the process.
void giveTerminalBack();
