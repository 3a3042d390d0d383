// SPDX-License-Identifier: MIT
// The selection rectangle as crop and move may use it.
#include "ops/selection.h"

#include "state/editor_state.h"

bool selectionFitsPicture() {
    // The rectangle outlives size changes (resize, opening a file), so it is checked against the
    // picture as it is now rather than as it was when the rectangle was dragged.
    return state.paint.selX1 >= 0 && state.paint.selY1 >= 0 && state.paint.selX2 >= state.paint.selX1 + 2 &&
           state.paint.selY2 >= state.paint.selY1 + 2 && state.paint.selX2 <= state.work.picture.width - 1 &&
           state.paint.selY2 <= state.work.picture.height - 1;
}
