// SPDX-License-Identifier: MIT
// The text screen the program leaves to, and the ways out: with an exit status, or with the
// report of a fatal failure.
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/session.h"

namespace {
int textColour = 7;
}

void resetTextScreen() { textColour = 7; }

void setTextColour(int colour) { textColour = colour & 0x0F; }

void printLine(std::string_view text) { backendPrintLine(text, textColour); }

void endProgram(int status) { backendEnd(status); }

void fatalFailure(std::string_view message) {
    runFailing();
    backendFatal(message);
}
