// SPDX-License-Identifier: MIT
// The palette edits: a range on the strip, swap, sort, ramp, the shading ink and the used colours.
#include "app/palette_commands.h"

#include <algorithm>
#include <string>

#include "core/screen_layout.h"
#include "editor/mode_marks.h"
#include "editor/mouse_tools.h"
#include "editor/palette_range.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "ops/palette_order.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"

namespace {

ColouredPicture currentWork() { return {state.work.picture, state.work.palette}; }

// The current and the previous colour keep showing the colours they showed: they follow them to
// their new entries.
void followMovedColours(const IndexMap& moved) {
    int before = state.paint.currentColour;
    state.paint.currentColour = moved[before];
    state.paint.previousColour = moved[state.paint.previousColour];
    redrawPaletteEntries(before, before);
    redrawPaletteEntries(state.paint.currentColour, state.paint.currentColour);
}

// The edited picture and palette into the work, the registers and the screen, as one step.
void takeEditedWork(const ColouredPicture& edited) {
    state.work.picture = edited.picture;
    state.work.palette = edited.palette;
    setColourRegisters(state.work.palette);
    hidePointer();
    drawAllCells();
    showPointer();
    redrawColourPanel();
    state.work.modifiedFlag = 'T';
}

void swapWithCurrentColour(int entry) {
    if (entry == state.paint.currentColour) return;
    beginPictureChange();
    RemappedPicture swapped = swappedEntries(currentWork(), state.paint.currentColour, entry);
    followMovedColours(swapped.moved);
    takeEditedWork(swapped.coloured);
    endPictureChange();
}

// Answers whether a range is marked, saying so when it is not.
bool rangeMarked() {
    if (state.paint.paletteRange.marked) return true;
    sayNoPaletteRange();
    return false;
}

// A dot of two pixels, white over black, shows on any colour of a box.
void dotPaletteBox(int entry) {
    int x = paletteStripOrigin.x + paletteBoxSide * (entry % paletteBoxesPerRow);
    int y = paletteStripOrigin.y + paletteBoxSide * (entry / paletteBoxesPerRow);
    setPixel(x + 1, y + 1, 255);
    setPixel(x + 2, y + 2, 0);
}

}  // namespace

void pressOnPaletteStripWithKeys(int mouseX, int mouseY) {
    KeyModifiers held = readingModifiers();
    int entry = paletteIndexAt(mouseX, mouseY);
    // A press is seen in every pass while it is held; a swap must happen once for it.
    if (held.ctrl) {
        swapWithCurrentColour(entry);
        waitButtonsReleased();
    } else if (held.shift) {
        markPaletteRange(entry);
        waitButtonsReleased();
    } else {
        clearPaletteRange();
        pressOnPaletteStrip(mouseX, mouseY);
    }
}

void sortPaletteRange() {
    if (!rangeMarked()) return;
    beginPictureChange();
    RemappedPicture sorted =
        sortedByLightness(currentWork(), state.paint.paletteRange.low, state.paint.paletteRange.high);
    if (sorted.coloured.palette != state.work.palette) {
        followMovedColours(sorted.moved);
        takeEditedWork(sorted.coloured);
    }
    endPictureChange();
}

void rampPaletteRange() {
    if (!rangeMarked()) return;
    beginPictureChange();
    PaletteTable ramped =
        rampedPalette(state.work.palette, state.paint.paletteRange.low, state.paint.paletteRange.high);
    if (ramped != state.work.palette) takeEditedWork({state.work.picture, ramped});
    endPictureChange();
}

void switchShadingInk() {
    state.modes.shadingInk = !state.modes.shadingInk;
    drawModeMarks();
}

void showUsedColours() {
    auto used = usedEntries(state.work.picture);
    int count = static_cast<int>(std::count(used.begin(), used.end(), true));
    hidePointer();
    for (int entry = 0; entry < 256; ++entry)
        if (used[entry]) dotPaletteBox(entry);
    showNotice(text(TextKey::coloursUsed, {{"count", std::to_string(count)}}), 33);
    redrawPaletteEntries(0, 255);
    showPointer();
}
