// SPDX-License-Identifier: MIT
// The keys of the numbered frames.
#include "app/frame_commands.h"

#include "editor/frame_series.h"
#include "editor/mode_marks.h"
#include "editor/onion_skin.h"
#include "editor/screen.h"
#include "files/picture_opens.h"
#include "platform/display.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "state/editor_state.h"
#include "ui/yes_no.h"

void openNeighbourFrame(int step) {
    freePointer();
    FrameSeries series = workSeries();
    if (!series.numbered) return showNoSeries();
    const SeriesFrame* frame = frameBeside(series, step);
    // The chooser's tone for a key that cannot do what it asks.
    if (!frame) return playTone(250, 1);
    if (state.work.modifiedFlag == 'T' && askYesNo(text(TextKey::openUnsavedQuestion)) != 1) return;
    openPictureOfFolder(frame->path);
}

void switchOnionSkin() {
    state.modes.onionSkin = !state.modes.onionSkin;
    renewOnionFrame();
    redrawCanvas();
    drawModeMarks();
}
