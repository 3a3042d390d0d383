// The confirmation screen every save shows around its own picture and texts.
#include "files/saved_screen.h"

#include "editor/screen.h"
#include "platform/display.h"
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
