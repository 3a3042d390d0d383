// SPDX-License-Identifier: MIT
// The onion skin: the previous frame shown through the canvas's empty cells.
#include "editor/onion_skin.h"

#include "core/palette_table.h"
#include "editor/frame_series.h"
#include "state/editor_state.h"

int OnionSkin::colourAt(int x, int y) const {
    const PictureCells& frame = state.frames.onionFrame;
    if (!shown || x < 0 || y < 0 || x >= frame.width || y >= frame.height) return 0;
    return (*entries)[frame.at(x, y)];
}

OnionSkin onionSkin() {
    FrameState& frames = state.frames;
    if (!state.modes.onionSkin || frames.onionFrame.width == 0) return {};
    if (frames.onionEntriesFor != state.work.palette) {
        frames.onionEntries = entriesShownIn(frames.onionPalette, state.work.palette);
        frames.onionEntriesFor = state.work.palette;
    }
    return {true, &frames.onionEntries};
}

void renewOnionFrame() {
    state.frames.onionFrame = {};
    if (!state.modes.onionSkin) return;
    FrameSeries series = workSeries();
    const SeriesFrame* previous = frameBeside(series, -1);
    if (!previous) return;
    // The cells come in the entries of the palette as it is now, which later changes of the
    // palette follow through the entries the onion shows them with.
    state.frames.onionFrame = cellsInCurrentColours(previous->path, series.kind);
    state.frames.onionPalette = state.work.palette;
    state.frames.onionEntries = entriesShownIn(state.work.palette, state.work.palette);
    state.frames.onionEntriesFor = state.work.palette;
}
