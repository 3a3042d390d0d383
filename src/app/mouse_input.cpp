// SPDX-License-Identifier: MIT
// The main loop's mouse handling: the canvas and the palette strip through the tools, the tool
// column, the menu bar and the two on-screen buttons.
#include "app/mouse_input.h"

#include <string>

#include "app/dispatch.h"
#include "app/palette_commands.h"
#include "core/screen_layout.h"
#include "editor/mouse_tools.h"
#include "editor/palette_entry.h"
#include "editor/screen.h"
#include "editor/shape_tools.h"
#include "editor/tool_table.h"
#include "editor/undo.h"
#include "files/chooser.h"
#include "files/palette.h"
#include "files/saved_screen.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/yes_no.h"

namespace {

// A palette file that cannot be read is reported and leaves the palette as it was.
Pass loadPaletteFile() {
    if (askYesNo(text(TextKey::loadPaletteQuestion)) != 1) return Pass::goesOn;
    ChosenFile chosen = chooseFile("PAL");
    if (chosen.name.empty()) return Pass::ends;
    std::string failure = loadPaletteAt(chosen.path);
    if (!failure.empty()) showFileFailure(failure);
    return Pass::goesOn;
}

// The chooser also names the picture after the palette file, which undo puts back with it.
Pass pressOnPaletteLoadButton() {
    beginPictureChange();
    Pass pass = loadPaletteFile();
    endPictureChange();
    return pass;
}

Pass leftButtonDown() {
    int mouseX = mouseReading().mouseX, mouseY = mouseReading().mouseY;
    MouseRegion region = leftPressRegion(mouseX, mouseY);
    if (region != MouseRegion::canvas && region != MouseRegion::tiledPreview) endPencilStroke();
    // A menu, the palette question and the tiling switch take over a held press, so a stroke held
    // onto them ends before them; painting after they return is a new stroke.
    if (region == MouseRegion::menuBar || region == MouseRegion::paletteLoadButton ||
        region == MouseRegion::tilingButton) {
        endPictureChange();
        dropLine();  // and so does a line dragged onto them, unpainted
    }
    switch (region) {
        case MouseRegion::paletteStrip: pressOnPaletteStripWithKeys(mouseX, mouseY); break;
        case MouseRegion::canvas: return pressOnCanvas(mouseX, mouseY);
        case MouseRegion::toolColumn:
            selectTool((mouseY - toolColumnPressTop) / toolRowHeight);
            if (state.paint.currentTool != pencilTool) dropLine();  // a line is the pencil's
            break;
        case MouseRegion::menuBar: runMenu(menuNumberAt(mouseX)); break;
        case MouseRegion::paletteLoadButton: return pressOnPaletteLoadButton();
        case MouseRegion::tilingButton:
            hidePointer();
            switchTiling();
            waitButtonsReleased();
            showPointer();
            break;
        case MouseRegion::tiledPreview: return pressOnTiledPreview(mouseX, mouseY);
        case MouseRegion::elsewhere: break;
    }
    return Pass::goesOn;
}

void rightButtonDown() {
    int mouseX = mouseReading().mouseX, mouseY = mouseReading().mouseY;
    switch (rightPressRegion(mouseX, mouseY)) {
        case MouseRegion::canvas: {
            CellPosition cell = cellAt(mouseX, mouseY);
            selectColour(state.work.picture.at(cell.x, cell.y));
            break;
        }
        case MouseRegion::paletteLoadButton:
            beginPictureChange();
            loadPalette("");
            endPictureChange();
            break;
        case MouseRegion::paletteStrip:
            beginPictureChange();  // its dialogs take over a stroke held onto the strip, which ends first
            editPaletteEntry(paletteIndexAt(mouseX, mouseY));
            endPictureChange();
            break;
        default: break;
    }
}

}  // namespace

// The left button's part comes first; a step of it that ends the pass skips the right button's.
void handleMouse() {
    if (mouseReading().leftButton != 0) {
        if (leftButtonDown() == Pass::ends) return;
    } else {
        leftButtonUp();
    }
    if (mouseReading().rightButton != 0) rightButtonDown();
}
