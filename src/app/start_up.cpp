// SPDX-License-Identifier: MIT
// Start-up: filling the editor state, the checks, the splash and the first editor screen.
#include "app/start_up.h"

#include "app/dispatch.h"
#include "app/given_file.h"
#include "app/main_loop.h"
#include "app/quit.h"
#include "app/recovery.h"
#include "app/splash.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/memory_image.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/folder.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "platform/text.h"
#include "state/editor_state.h"

// A menu text of exactly 10 characters, padded with blanks.
static std::string menuEntry(std::string text) {
    text.resize(10, ' ');
    return text;
}

// The menus' titles and items as the table of commands gives them, in the chosen language; an
// item begins with a blank, and the rows a menu lacks are blank.
static void fillMenuTable() {
    for (int m = 0; m < 3; ++m) {
        state.screen.menuTable[m].fill(std::string(10, ' '));
        state.screen.menuTable[m][0] = menuEntry(std::string(text(menus[m].title)));
        for (std::size_t i = 0; i < menus[m].items.size(); ++i)
            state.screen.menuTable[m][i + 1] = menuEntry(" " + std::string(text(menus[m].items[i].text)));
    }
}

void initialiseState() {
    state.screen.versionText = VORPEL_VERSION;
    allocatePicture(state.work.picture, 20, 20);
    state.paint.currentTool = 0;
    loadIconSheet();
    state.work.modifiedFlag = 'F';
    state.paint.dragActive = 'F';
    state.work.fileName = fixedFileName(text(TextKey::untitledName));
    state.screen.tilingOn = 'F';
    fillMenuTable();
    state.paint.areaSelected = 'F';
}

void prepareStartUp() {
    // Saves that died with an earlier run leave their temporary files behind.
    removeStaleTemporaries();
    allocatePicture(state.work.picture, 19, 19);
    allocatePicture(state.scratch.workPicture, 19, 19);
    initialiseState();
    keepExitLineForSignals();
    computeTileCounts();
    checkMouseDriver();
    setGraphicsMode();
}

void openEditorScreen() {
    clearScreen();
    loadPalette("");
    loadFont();
    buildEditorScreen();
    freePointer();
    setPointerPosition(100, 100);
}

// Every poll keeps the recovery file current and carries out an end the session asks for (a
// signal, the window closed twice) at once, with the unsaved work in the recovery file.
static void sessionPolled(double seconds) {
    keepRecoveryCurrent(seconds);
    int status = takeSessionEnd();
    if (status < 0) return;
    writeRecoveryNow();
    endToText(status);
}

// The window system is gone: nothing can be drawn, and the process ends right after this.
static void displayLost() {
    writeRecoveryNow();
    printExitLine();
}

void startUp() { startUpWith(""); }

// The file given to open comes before the question about unsaved work: restoring that work then
// replaces a picture that is safe in its file, never the other way round.
void startUpWith(const std::string& file) {
    startRecovery();
    startSession({sessionPolled, displayLost, writeRecoveryNow});
    prepareStartUp();
    showSplash("vorpel.bsv");
    openEditorScreen();
    if (!file.empty()) openStartFile(file);
    offerRecovery();
    mainLoop();
}
