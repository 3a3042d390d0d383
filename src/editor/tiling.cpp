// The tiled previews: copies of the 1:1 preview beside it, and the Ctrl+Enter window.
#include "editor/tiling.h"

#include "app/editor_state.h"
#include "platform/display.h"

void computeTileCounts() {
    state.tileCountX = 100 / state.picture.width;
    state.tileCountY = 100 / state.picture.height;
}

void layTiles() {
    int w = state.picture.width, h = state.picture.height;
    captureBlock(205, 25, 205 + w - 1, 25 + h - 1, state.previewBlock);
    for (int i = 0; i < state.tileCountX; ++i)
        for (int j = 0; j < state.tileCountY; ++j) placeBlock(205 + w * i, 25 + h * j, state.previewBlock);
}

// FIXME: switching the tiled preview and the Ctrl+Enter window are still to come.
void switchTiling() {}
void showTiledPreviewWindow() {}
