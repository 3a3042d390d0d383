// SPDX-License-Identifier: MIT
// The " Flyt" command: the selected area lifted, slid with the arrow keys and dropped on Enter.
#include "app/move_command.h"

#include <utility>

#include "editor/screen.h"
#include "ops/move.h"
#include "ops/selection.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "state/editor_state.h"

namespace {

// Where the lifted block is: columns a1..a2, rows b1..b2.
struct Place {
    int a1, b1, a2, b2;
};

bool stepStaysInside(const Place& at, ArrowStep step) {
    return at.a1 + step.dx >= 0 && at.a2 + step.dx <= state.work.picture.width - 1 && at.b1 + step.dy >= 0 &&
           at.b2 + step.dy <= state.work.picture.height - 1;
}

// Shows what the picture holds under the block's old place, then the block at its new one.
void slideBlock(Place& at, ArrowStep step) {
    const Picture& block = state.scratch.workPicture;
    for (int x = at.a1; x <= at.a2; ++x)
        for (int y = at.b1; y <= at.b2; ++y) drawCell(x, y, state.work.picture.at(x, y));
    for (int i = 0; i < block.width; ++i)
        for (int j = 0; j < block.height; ++j) drawCell(at.a1 + i + step.dx, at.b1 + j + step.dy, block.at(i, j));
    at.a1 += step.dx;
    at.a2 += step.dx;
    at.b1 += step.dy;
    at.b2 += step.dy;
}

}  // namespace

void moveSelection() {
    if (!selectionFitsPicture()) {
        // A rectangle left over from a larger picture would lift cells that are not there.
        state.paint.areaSelected = 'F';
        return;
    }
    Place at{state.paint.selX1 + 1, state.paint.selY1 + 1, state.paint.selX2 - 1, state.paint.selY2 - 1};

    for (int x = state.paint.selX1; x <= state.paint.selX2; ++x)
        for (int y = state.paint.selY1; y <= state.paint.selY2; ++y) drawCell(x, y, state.work.picture.at(x, y));

    // The canvas keeps showing the block; only the picture forgets it until it is dropped.
    LiftedBlock lifted = liftBlock(state.work.picture, at.a1, at.b1, at.a2, at.b2);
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
    state.work.picture = droppedBlock(state.work.picture, block, at.a1, at.b1);
    for (int i = 0; i < block.width; ++i)
        for (int j = 0; j < block.height; ++j) drawCell(at.a1 + i, at.b1 + j, block.at(i, j));
}
