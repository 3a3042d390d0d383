// SPDX-License-Identifier: MIT
// Quitting: the question and the way out to the text screen.
#pragma once

// Asks "Vil du slutte?"; returns only when the answer is no.
void askQuit();
// The way out the user confirmed: removes the recovery file, switches to the text screen, prints
// the exit line and ends the program with status 0.
[[noreturn]] void leaveToText();
// The same without removing the recovery file, with an exit status: for an end the session
// forces (a signal, the window closed twice).
[[noreturn]] void endToText(int status);
// The exit line on the text screen, in dark grey, leaving the text colour light grey.
void printExitLine();
// Gives the session the exit line for a signal's end that the program cannot carry out itself.
void keepExitLineForSignals();
