// SPDX-License-Identifier: MIT
// A fresh platform for a new run of the program in the same process: every shared platform
// file's state reset. Nothing below calls up to here.
#include "platform/backend.h"
#include "platform/dropped_files.h"
#include "platform/language.h"

void resetPlatformState() {
    resetFrame();
    resetKeyboard();
    resetTextScreen();
    resetRandomNumbers();
    resetMouseDriver();
    resetFont();
    resetDroppedFiles();
    resetSession();
    resetWindowClose();
    chooseLanguage(languages().front());
}
