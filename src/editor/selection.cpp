// SPDX-License-Identifier: MIT
// The selection rectangle as the commands use it: its outline, the area inside it, and whether
// it still fits the picture.
#include "editor/selection.h"

#include "state/editor_state.h"

CellBox selectionOutline() { return {state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2}; }

CellBox selectedArea() {
    CellBox outline = selectionOutline();
    return {outline.x1 + 1, outline.y1 + 1, outline.x2 - 1, outline.y2 - 1};
}

bool selectionFitsPicture() {
    // The rectangle outlives size changes (resize, opening a file), so it is checked against the
    // picture as it is now rather than as it was when the rectangle was dragged.
    CellBox outline = selectionOutline();
    return outline.x1 >= 0 && outline.y1 >= 0 && outline.x2 >= outline.x1 + 2 && outline.y2 >= outline.y1 + 2 &&
           outline.x2 <= state.work.picture.width - 1 && outline.y2 <= state.work.picture.height - 1;
}
