// The main loop, the keyboard commands, the quit question and the way out.
#include "app/main_loop.h"

#include "app/editor_state.h"
#include "editor/mouse_tools.h"
#include "editor/screen.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/mouse.h"

void mainLoop() {
    for (;;) {
        readMouse();
        handleMouse();
        KeyCode key = pollKey();
        if (!key.empty()) handleKey(key);
    }
}

void handleKey(const KeyCode& key) {
    if (key == extendedKey(66)) {  // F8
        loadPalette("");
    } else if (key == "+") {
        if (state.currentColour < 255) selectColour(state.currentColour + 1);
    } else if (key == "-") {
        if (state.currentColour > 0) selectColour(state.currentColour - 1);
    }
}

void leaveToText() {
    setTextMode();
    setTextColour(8);
    printLine("VORPEL Version " + state.versionText + " - Vorpel, 2026");
    setTextColour(7);
    endProgram();
}
