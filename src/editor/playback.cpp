// SPDX-License-Identifier: MIT
// Playback: the frames of the picture's series in the 1:1 preview box.
#include "editor/playback.h"

#include <vector>

#include "core/screen_layout.h"
#include "editor/frame_series.h"
#include "editor/preview_outline.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/session.h"
#include "state/editor_state.h"

namespace {

// The box the frames play in: the 1:1 preview's place, as large as the largest picture.
constexpr ScreenBox playBox{previewOrigin.x, previewOrigin.y, previewOrigin.x + largestSide - 1,
                            previewOrigin.y + largestSide - 1};

// The series' pictures in order, each as a block to place; frames the editor cannot open are
// left out. The work stands in for its own file.
std::vector<BlockImage> seriesBlocks(const FrameSeries& series) {
    std::vector<BlockImage> blocks;
    bool workShown = false;
    auto addWork = [&] {
        blocks.push_back(blockOf(workCells()));
        workShown = true;
    };
    for (const SeriesFrame& frame : series.frames) {
        if (!workShown && frame.number >= series.workNumber) addWork();
        if (frame.number == series.workNumber) continue;
        PictureCells cells = cellsInCurrentColours(frame.path, series.kind);
        if (cells.width > 0) blocks.push_back(blockOf(cells));
    }
    if (!workShown) addWork();
    return blocks;
}

void showFrame(const BlockImage& block) {
    hidePointer();
    fillBox(playBox, 30);
    placeBlock(playBox.x1, playBox.y1, block);
    showPointer();
}

bool buttonDown() { return mouseReading().leftButton != 0 || mouseReading().rightButton != 0; }

}  // namespace

void playFrames() {
    FrameSeries series = workSeries();
    if (!series.numbered) return showNoSeries();
    std::vector<BlockImage> blocks = seriesBlocks(series);

    hidePointer();
    bool outlined = liftPreviewOutline();
    BlockImage under;
    captureBlock(playBox, under);
    showPointer();
    // Frame k is due k / rate seconds after the start: a slow pass skips frames rather than
    // slowing the cycle down. A frame falls due by the clock, so no poll may sleep past the
    // clock's next step: each of the pass's polls is told so.
    float start = clockSeconds();
    std::size_t shown = blocks.size();
    for (;;) {
        waitingOnTheClock();
        auto due = static_cast<std::size_t>(secondsSince(start) * static_cast<float>(state.frames.framesPerSecond)) %
                   blocks.size();
        if (due != shown) showFrame(blocks[due]);
        shown = due;
        readMouse();
        if (buttonDown()) break;
        waitingOnTheClock();
        if (!pollKey().empty()) break;
    }
    hidePointer();
    placeBlock(playBox.x1, playBox.y1, under);
    if (outlined) dropPreviewOutline();
    showPointer();
    waitButtonsReleased();
}
