// SPDX-License-Identifier: MIT
// The main loop and the keyboard commands.
#include "app/main_loop.h"

#include "app/dispatch.h"
#include "app/frame_commands.h"
#include "app/given_file.h"
#include "app/mouse_input.h"
#include "app/palette_commands.h"
#include "app/quit.h"
#include "app/recovery.h"
#include "editor/mode_marks.h"
#include "editor/palette_range.h"
#include "editor/playback.h"
#include "editor/screen.h"
#include "editor/shape_tools.h"
#include "editor/tiling.h"
#include "editor/undo.h"
#include "editor/zoom.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/dropped_files.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "state/editor_state.h"

// Each pass takes one mouse reading, lets handleMouse act on it, then polls for one key, which
// handleKey tests against a single chain where the first match wins. The reading has to come
// first, since handleMouse works from the stored one. Keys act through the shared editor state and
// the editor's own functions. The loop itself has no exit; the program ends inside a call, as when
// the quit question is answered yes.
void mainLoop() {
    for (;;) {
        readMouse();
        handleMouse();
        KeyCode key = pollKey();
        if (!key.empty()) {
            handleKey(key);
        } else {
            // Reached only when no key was waiting, so keys already typed are handled before a
            // notice box can open.
            programAtRest();
            showRecoveryNotice();
        }
        // Looked at in every pass, after the key's command has returned, so this opening never
        // cuts into a command.
        if (std::string dropped = takeDroppedFile(); !dropped.empty()) openDroppedFile(dropped);
    }
}

// A mode key switches its mode and shows its mark. The mirror modes change what a drag in
// progress shows, which is drawn anew.
static void switchMode(bool& mode) {
    mode = !mode;
    drawModeMarks();
}

static void switchMirrorMode(bool& mode) {
    switchMode(mode);
    // The mode is already flipped here, so the shape is redrawn under the new setting.
    redrawDraggedShape();
}

void handleKey(const KeyCode& key) {
    if (key == escapeKey) {
        // The marked range goes even when the user then answers no.
        clearPaletteRange();
        askQuit();
    } else if (Procedure command = commandForKey(key)) {
        // A key found in the command table never reaches the branches below.
        runCommand(command);
    } else if (key == extendedKey(scanF8)) {
        beginPictureChange();
        loadPalette("");
        endPictureChange();
    } else if (key == ctrlEnterKey) {
        showTiledPreviewWindow();
    } else if (key == "+") {
        // The ends do not wrap: at 255 this key does nothing, as "-" does nothing at 0.
        if (state.paint.currentColour < 255) selectColour(state.paint.currentColour + 1);
    } else if (key == "-") {
        if (state.paint.currentColour > 0) selectColour(state.paint.currentColour - 1);
    } else if (key == ctrlZKey) {
        undoPictureChange();
    } else if (key == ctrlYKey) {
        redoPictureChange();
    } else if (isLetterKey(key, 'S')) {
        // Without a marked range, this and the ramp only say so and change nothing.
        sortPaletteRange();
    } else if (isLetterKey(key, 'R')) {
        rampPaletteRange();
    } else if (isLetterKey(key, 'I')) {
        switchShadingInk();
    } else if (isLetterKey(key, 'U')) {
        showUsedColours();
    } else if (isLetterKey(key, 'Z')) {
        switchZoom();
    } else if (isLetterKey(key, 'G')) {
        switchGrid();
    } else if (ArrowStep step = arrowStep(key); state.modes.zoomOn && (step.dx != 0 || step.dy != 0)) {
        // Shift moves the view ten cells at a time.
        int cells = lastKeyModifiers().shift ? 10 : 1;
        // With Shift, a dx of -1 scrolls by -10. While zoom is off, arrow keys fall past this
        // branch.
        scrollView(cells * step.dx, cells * step.dy);
    } else if (isLetterKey(key, 'P')) {
        switchMode(state.modes.pixelPerfect);
    } else if (isLetterKey(key, 'H')) {
        switchMirrorMode(state.modes.mirrorAcross);
    } else if (isLetterKey(key, 'V')) {
        switchMirrorMode(state.modes.mirrorDown);
    } else if (isLetterKey(key, 'O')) {
        switchOnionSkin();
    } else if (isLetterKey(key, 'A')) {
        playFrames();
    }
}
