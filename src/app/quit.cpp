// SPDX-License-Identifier: MIT
// Quitting: the question and the way out to the text screen.
#include "app/quit.h"

#include "app/recovery.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/session.h"
#include "state/editor_state.h"
#include "ui/yes_no.h"

void askQuit() {
    if (askYesNo(text(TextKey::quitQuestion)) != 0) leaveToText();
}

void leaveToText() {
    discardRecovery();
    endToText(0);
}

void endToText(int status) {
    setTextMode();
    printExitLine();
    endProgram(status);
}

static std::string exitLine() { return text(TextKey::exitLine, {{"version", state.screen.versionText}}); }

void printExitLine() {
    setTextColour(8);
    printLine(exitLine());
    setTextColour(7);
    // The line is out: an end forced on the program from here adds no second one.
    setForcedEndLine({}, 7);
}

void keepExitLineForSignals() { setForcedEndLine(exitLine(), 8); }
