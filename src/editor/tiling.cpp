// SPDX-License-Identifier: MIT
// The tiled previews: copies of the 1:1 preview beside it, and the Ctrl+Enter window.
#include "editor/tiling.h"

#include "core/numbers.h"
#include "core/screen_layout.h"
#include "editor/preview_outline.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

namespace {

void capturePreviewPixels() {
    captureBlock(previewOrigin.x, previewOrigin.y, previewOrigin.x + state.work.picture.width - 1,
                 previewOrigin.y + state.work.picture.height - 1, state.scratch.previewBlock);
}

}  // namespace

// The zoomed view's outline is lifted for the moment, so that no copy shows it.
void capturePreview() {
    bool outlined = liftPreviewOutline();
    capturePreviewPixels();
    if (outlined) dropPreviewOutline();
}

void computeTileCounts() {
    state.screen.tileCountX = 100 / state.work.picture.width;
    state.screen.tileCountY = 100 / state.work.picture.height;
}

void layTiles() {
    int w = state.work.picture.width, h = state.work.picture.height;
    // The copies may cover where the zoomed view's outline lies; it is drawn again over them.
    bool outlined = liftPreviewOutline();
    capturePreviewPixels();
    for (int i = 0; i < state.screen.tileCountX; ++i)
        for (int j = 0; j < state.screen.tileCountY; ++j)
            placeBlock(previewOrigin.x + w * i, previewOrigin.y + h * j, state.scratch.previewBlock);
    if (outlined) dropPreviewOutline();
}

namespace {

// Waits for the first mouse button or key; the key is taken so no command sees it.
void waitForButtonOrKey() {
    for (;;) {
        readMouse();
        if (mouseReading().leftButton != 0 || mouseReading().rightButton != 0) return;
        if (!pollKey().empty()) return;
    }
}

}  // namespace

void showTiledPreviewWindow() {
    // The window reaches over the preview's first six columns from row 49 down, so the preview is
    // taken before the window is drawn; taken after, a picture taller than 24 rows would show the
    // window's own border and fill in the lower left of every copy.
    int w = state.work.picture.width, h = state.work.picture.height;
    capturePreview();

    BlockImage saved;
    const ScreenBox& box = tiledWindow;
    captureBlock(box.x1, box.y1, box.x2, box.y2, saved);
    fillBox(box.x1, box.y1, box.x2, box.y2, 28);
    drawBox(box.x1, box.y1, box.x2, box.y2, 0);

    // Counted afresh rather than taken from the state's tile counts.
    int countX = 100 / w, countY = 100 / h;
    int totalW = countX * w, totalH = countY * h;
    int x0 = roundToInt(160 - totalW / 2.0);
    int y0 = roundToInt(100 - totalH / 2.0);
    for (int i = 0; i < countX; ++i)
        for (int j = 0; j < countY; ++j) placeBlock(x0 + w * i, y0 + h * j, state.scratch.previewBlock);

    waitButtonsReleased();
    flushKeys();
    waitForButtonOrKey();

    placeBlock(box.x1, box.y1, saved);
    waitButtonsReleased();
}
