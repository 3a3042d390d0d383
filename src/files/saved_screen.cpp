// SPDX-License-Identifier: MIT
// The confirmation screen every save shows around its own picture and texts.
#include "files/saved_screen.h"

#include "editor/screen.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "ui/frame.h"

void openSavedScreen() {
    clearScreen();
    fillArea(1, 1, 30);
    drawFrame(50, 30, 220, 140, 30);
}

void closeSavedScreen() {
    waitForKey();
    buildEditorScreen();
}

void showFileFailure(const std::string& message) {
    hidePointer();
    showMessage(message, "", 4, 3);
    showPointer();
}

void showRefusal(const Refusal& refusal, int colour, float seconds) {
    showMessage(text(*refusal.message), refusal.detail ? text(*refusal.detail) : std::string(), colour, seconds);
}

// A name as a message shows it: at most 12 characters, so its box stays on the screen.
static std::string shownName(const std::string& name) { return name.substr(0, 12); }

void showNameConflict(const std::string& name) {
    hidePointer();
    showMessage(text(TextKey::nameConflict, {{"name", shownName(name)}}), text(TextKey::nameConflictCase), 4, 3);
    showPointer();
}

void showPartlySaved(const std::string& written, const std::string& notWritten, const std::string& failure) {
    hidePointer();
    showMessage(text(TextKey::partlySaved, {{"written", shownName(written)}, {"missing", shownName(notWritten)}}),
                failure, 4, 3);
    showPointer();
}
