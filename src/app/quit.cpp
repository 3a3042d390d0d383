// SPDX-License-Identifier: MIT
// Quitting: the question and the way out to the text screen.
#include "app/quit.h"

#include "app/recovery.h"
#include "core/codepage.h"
#include "platform/display.h"
#include "state/editor_state.h"
#include "ui/yes_no.h"

void askQuit() {
    if (askYesNo(cp865("Vil du slutte?")) != 0) leaveToText();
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

void printExitLine() {
    setTextColour(8);
    printLine("VORPEL Version " + state.screen.versionText + " - Vorpel, 2026");
    setTextColour(7);
}
