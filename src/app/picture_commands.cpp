// SPDX-License-Identifier: MIT
// The picture operations as commands: questions, operation, redraw.
#include "app/picture_commands.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/numbers.h"
#include "editor/screen.h"
#include "editor/selection.h"
#include "ops/crop.h"
#include "ops/flip.h"
#include "ops/mirror.h"
#include "ops/offset.h"
#include "ops/resize.h"
#include "ops/rotate.h"
#include "ops/soften.h"
#include "platform/language.h"
#include "state/editor_state.h"
#include "ui/frame.h"
#include "ui/text_entry.h"

void cropToSelection() {
    if (!selectionFitsPicture()) {
        // A rectangle left over from a larger picture would copy cells that are not there.
        state.paint.areaSelected = 'F';
        return;
    }
    state.work.picture = croppedPicture(state.work.picture, selectedArea());
    state.paint.areaSelected = 'F';
    state.paint.selX2 = state.work.picture.width;
    state.paint.selY2 = state.work.picture.height;
    state.paint.lastCellX = 0;
    state.paint.lastCellY = 0;
    showResizedPicture();
}

void mirrorPicture() {
    state.work.picture = mirroredPicture(state.work.picture);
    buildEditorScreen();
}

// A turn or shift of the picture's cells is a change New and the opens ask about before they drop
// it, as a painted cell is; one that leaves every cell as it was is none.
static void takeTurnedPicture(Picture turned) {
    if (turned.width != state.work.picture.width || turned.cells != state.work.picture.cells)
        state.work.modifiedFlag = 'T';
    state.work.picture = std::move(turned);
}

void flipPicture() {
    takeTurnedPicture(flippedPicture(state.work.picture));
    buildEditorScreen();
}

void rotatePicture() {
    takeTurnedPicture(rotatedPicture(state.work.picture));
    // A selection that reaches past the new edge would make crop and move work on missing cells.
    if (!selectionFitsPicture()) state.paint.areaSelected = 'F';
    showResizedPicture();
}

void offsetPictureByHalf() {
    takeTurnedPicture(offsetByHalf(state.work.picture));
    buildEditorScreen();
}

void resizePicture(int newWidth, int newHeight) {
    state.work.picture = resizedPicture(state.work.picture, newWidth, newHeight);
    // A selection that reaches past the new edge would make crop and move work on missing cells.
    if (!selectionFitsPicture()) state.paint.areaSelected = 'F';
    showResizedPicture();
}

// The side the user typed, to the nearest integer; 0 for Escape or a text without a number.
static int askForSide(std::string_view prompt) { return roundToInt(readNumber(enterText(prompt, "TEKST", "10"))); }

bool resizeToTypedSize() {
    // Below 0 is refused as silently as 0: there is no picture of that size to warn about.
    int width = askForSide(text(TextKey::widthPrompt));
    if (width <= 0) return false;
    if (width > 100) {
        showMessage(text(TextKey::tooWide), text(TextKey::widestPicture), 4, 3);
        return false;
    }
    int height = askForSide(text(TextKey::heightPrompt));
    if (height <= 0) return false;
    if (height > 100) {
        showMessage(text(TextKey::tooHigh), text(TextKey::highestPicture), 4, 3);
        return false;
    }
    resizePicture(width, height);
    return true;
}

void softenPicture() {
    std::string answer = enterText(text(TextKey::softenPrompt), "TAL", "50");
    float percent = static_cast<float>(readNumber(answer));
    if (percent < 1 || percent > 100) {
        showMessage(text(TextKey::invalidPercentage), text(TextKey::percentageRange), 4, 3);
        return;
    }
    softenPictureBy(percent / 100.0f);
}

void softenPictureBy(float strength) {
    state.work.picture = softenedPicture(state.work.picture, state.work.palette, strength);
    // Drawn whole, which lays the tiled copies once rather than after every cell.
    drawAllCells();
}
