// SPDX-License-Identifier: MIT
// The shading ink of the pencil.
#include "editor/shading_ink.h"

#include <algorithm>
#include <cstdint>

#include "editor/palette_range.h"
#include "editor/screen.h"
#include "editor/undo.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

// Shifts picture entries one step within the marked palette range; the press must come first, as
// it fixes the direction and clears the per-stroke marks that shadeCell checks and sets.
void startShadingStroke() {
    state.paint.shadingStroke.towardsLow = readingModifiers().ctrl;
    state.paint.shadingStroke.moved.reset();
    if (!state.paint.paletteRange.marked) sayNoPaletteRange();
}

bool shadeCell(int x, int y) {
    const PaletteRange& range = state.paint.paletteRange;
    if (!range.marked || cellOrNone(x, y) < 0) return false;
    // A proxy into the stroke's bitset, not a copy: setting it below keeps a second pass from
    // shading the cell again.
    auto moved = state.paint.shadingStroke.moved[x + 100 * y];
    int entry = state.work.picture.at(x, y);
    if (moved || entry < range.low || entry > range.high) return false;
    moved = true;
    // With a range of 16 to 31, 20 becomes 21, while 31 stays 31 and returns before any undo
    // change opens.
    int shaded = state.paint.shadingStroke.towardsLow ? std::max(entry - 1, range.low) : std::min(entry + 1, range.high);
    if (shaded == entry) return false;
    // Must precede the write, since the stroke's first call snapshots the work for undo.
    continuePictureChange();
    state.work.picture.at(x, y) = static_cast<std::int16_t>(shaded);
    hidePointer();
    drawCell(x, y, shaded);
    showPointer();
    state.work.modifiedFlag = 'T';
    return true;
}
