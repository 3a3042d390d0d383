// SPDX-License-Identifier: MIT
// The range of palette entries marked on the strip.
#include "editor/palette_range.h"

#include <algorithm>

#include "editor/screen.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/frame.h"

void markPaletteRange(int entry) {
    // The old range goes first, since its boxes outside the new one would otherwise keep their
    // corner marks.
    clearPaletteRange();
    int current = state.paint.currentColour;
    // Current colour 40 and entry 12 give 12 to 40; equal ones mark a single entry.
    state.paint.paletteRange = {true, std::min(current, entry), std::max(current, entry)};
    redrawPaletteEntries(state.paint.paletteRange.low, state.paint.paletteRange.high);
}

void clearPaletteRange() {
    PaletteRange range = state.paint.paletteRange;
    if (!range.marked) return;
    // Cleared before the redraw, which draws the corner marks again while this is set.
    state.paint.paletteRange.marked = false;
    redrawPaletteEntries(range.low, range.high);
}

void sayNoPaletteRange() {
    hidePointer();
    showMessage(text(TextKey::markPaletteRangeFirst), "", 33, 2);
    showPointer();
}
