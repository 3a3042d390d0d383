// SPDX-License-Identifier: MIT
// The " Flyt" command: the selected area lifted, slid with the arrow keys and dropped on Enter.
#include "app/move_command.h"

#include <utility>

#include "editor/screen.h"
#include "editor/selection.h"
#include "ops/move.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "state/editor_state.h"

namespace {

// Whether the lifted block, at its place, stays inside the picture after the step.
bool stepStaysInside(const CellBox& at, ArrowStep step) {
    return at.x1 + step.dx >= 0 && at.x2 + step.dx <= state.work.picture.width - 1 && at.y1 + step.dy >= 0 &&
           at.y2 + step.dy <= state.work.picture.height - 1;
}

// Shows what the picture holds under the block's old place, then the block at its new one.
void slideBlock(CellBox& at, ArrowStep step) {
    const Picture& block = state.scratch.workPicture;
    for (int x = at.x1; x <= at.x2; ++x)
        for (int y = at.y1; y <= at.y2; ++y) drawCell(x, y, state.work.picture.at(x, y));
    for (int i = 0; i < block.width; ++i)
        for (int j = 0; j < block.height; ++j) drawCell(at.x1 + i + step.dx, at.y1 + j + step.dy, block.at(i, j));
    at.x1 += step.dx;
    at.x2 += step.dx;
    at.y1 += step.dy;
    at.y2 += step.dy;
}

}  // namespace

void moveSelection() {
    if (!selectionFitsPicture()) {
        // A rectangle left over from a larger picture would lift cells that are not there.
        state.paint.areaSelected = 'F';
        return;
    }
    // Where the lifted block is; it starts as the selected area.
    CellBox at = selectedArea();

    CellBox outline = selectionOutline();
    for (int x = outline.x1; x <= outline.x2; ++x)
        for (int y = outline.y1; y <= outline.y2; ++y) drawCell(x, y, state.work.picture.at(x, y));

    // The canvas keeps showing the block; only the picture forgets it until it is dropped.
    LiftedBlock lifted = liftBlock(state.work.picture, at);
    state.scratch.workPicture = std::move(lifted.block);
    state.work.picture = std::move(lifted.rest);

    for (;;) {
        KeyCode key = pollKey();
        if (key == enterKey) break;
        ArrowStep step = arrowStep(key);
        if ((step.dx != 0 || step.dy != 0) && stepStaysInside(at, step)) slideBlock(at, step);
    }

    state.paint.areaSelected = 'F';
    const Picture& block = state.scratch.workPicture;
    state.work.picture = droppedBlock(state.work.picture, block, at.x1, at.y1);
    for (int i = 0; i < block.width; ++i)
        for (int j = 0; j < block.height; ++j) drawCell(at.x1 + i, at.y1 + j, block.at(i, j));
}
