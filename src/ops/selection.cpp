// SPDX-License-Identifier: MIT
// The selection rectangle as crop and move may use it.
#include "ops/selection.h"

#include "state/editor_state.h"

bool selectionFitsPicture() {
    // The rectangle outlives size changes (resize, opening a file), so it is checked against the
    // picture as it is now rather than as it was when the rectangle was dragged.
    return state.selX1 >= 0 && state.selY1 >= 0 && state.selX2 >= state.selX1 + 2 && state.selY2 >= state.selY1 + 2 &&
           state.selX2 <= state.picture.width - 1 && state.selY2 <= state.picture.height - 1;
}
