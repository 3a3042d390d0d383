// Cropping the picture to the selected area.
#include "ops/crop.h"

#include "editor/screen.h"
#include "editor/tiling.h"
#include "ops/selection.h"
#include "state/editor_state.h"

void cropToSelection() {
    if (!selectionFitsPicture()) {
        // A rectangle left over from a larger picture would copy cells that are not there.
        state.areaSelected = 'F';
        return;
    }
    int w = state.selX2 - state.selX1 - 1;
    int h = state.selY2 - state.selY1 - 1;
    allocatePicture(state.workPicture, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            state.workPicture.at(x, y) = state.picture.at(state.selX1 + 1 + x, state.selY1 + 1 + y);

    allocatePicture(state.picture, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) state.picture.at(x, y) = state.workPicture.at(x, y);

    state.areaSelected = 'F';
    state.selX2 = w;
    state.selY2 = h;
    state.lastCellX = 0;
    state.lastCellY = 0;
    computeTileCounts();
    buildEditorScreen();
}
