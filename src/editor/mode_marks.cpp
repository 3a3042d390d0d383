// SPDX-License-Identifier: MIT
// The marks of the editing modes beside the tiling button.
#include "editor/mode_marks.h"

#include <algorithm>
#include <array>

#include "core/codepage.h"
#include "core/screen_layout.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace {

struct ModeMark {
    char letter;  // the key that switches the mode, as the mark shows it
    bool on;
};

// Each mode keeps its own place in the row, so a mark never moves when another one comes or goes.
std::array<ModeMark, 7> modeMarks() {
    const ModeState& modes = state.modes;
    return {{{'P', modes.pixelPerfect},
             {'H', modes.mirrorAcross},
             {'V', modes.mirrorDown},
             {'I', modes.shadingInk},
             {'O', modes.onionSkin},
             {'G', modes.gridOn},
             {'Z', modes.zoomOn}}};
}

// A mark is drawn like the fields of the coordinate display: a field in colour 31 outlined in 29,
// its letter in colour 150.
void drawMark(int slot, const ModeMark& mark) {
    int x = modeMarksOrigin.x + modeMarkSpacing * slot, y = modeMarksOrigin.y;
    if (!mark.on) {
        fillBox(x, y, x + 10, y + 10, 30);
        return;
    }
    drawBox(x, y, x + 10, y + 10, 29);
    fillBox(x + 1, y + 1, x + 9, y + 9, 31);
    drawText(std::string(1, mark.letter), x + 3, y + 2, 150, 1, 1, 0);
}

// The pixels a mirror axis runs between on a side of the canvas that many pixels long from its
// first: the two in the middle of an even length, the middle one of an odd length.
struct AxisPixels {
    int first, last;
};
AxisPixels axisPixels(int start, int length) { return {start + (length - 1) / 2, start + length / 2}; }

void fillIfAny(int x1, int y1, int x2, int y2, int colour) {
    if (x1 <= x2 && y1 <= y2) fillBox(x1, y1, x2, y2, colour);
}

// The canvas's frame around the largest canvas, where the ticks of a zoomed view lie: cleared
// before the ticks are drawn, so that ticks of a view scrolled away do not stay behind. (Ticks of
// a smaller canvas lie inside the canvas's area, which its redraw clears.)
void clearZoomedTickRing() {
    const ScreenBox& inside = canvasFrameInside;
    fillBox(inside.x1, inside.y1, inside.x2, canvasArea.y1 - 1, 30);
    fillBox(inside.x1, canvasArea.y2 + 1, inside.x2, inside.y2, 30);
    fillBox(inside.x1, canvasArea.y1, canvasArea.x1 - 1, canvasArea.y2, 30);
    fillBox(canvasArea.x2 + 1, canvasArea.y1, inside.x2, canvasArea.y2, 30);
}

}  // namespace

// The mirror axes of H and V are marked by white ticks just outside the canvas's edges, at most
// three pixels long and inside the canvas's frame, so that they hide no cell; the ticks of an axis
// that is off are background. While zoomed, an axis is marked where it crosses the part shown, and
// not at all when it lies outside it.
void drawMirrorAxes() {
    constexpr int tickLength = 3, tickColour = 255, background = 30;
    const ScreenState& screen = state.screen;
    int size = screen.cellSize;
    int left = screen.canvasOriginX, top = screen.canvasOriginY;
    int right = left + screen.viewWidth * size - 1, bottom = top + screen.viewHeight * size - 1;
    const ScreenBox& inside = canvasFrameInside;
    hidePointer();
    if (state.modes.zoomOn) clearZoomedTickRing();
    // The axes lie in the middle of the whole picture, which the canvas may show only a part of.
    AxisPixels across = axisPixels(left - screen.viewX * size, state.work.picture.width * size);
    AxisPixels down = axisPixels(top - screen.viewY * size, state.work.picture.height * size);
    // H's axis runs down the middle: ticks above and below the canvas.
    if (left <= across.first && across.last <= right) {
        int colour = state.modes.mirrorAcross ? tickColour : background;
        fillIfAny(across.first, std::max(inside.y1, top - tickLength), across.last, top - 1, colour);
        fillIfAny(across.first, bottom + 1, across.last, std::min(inside.y2, bottom + tickLength), colour);
    }
    // V's runs across the middle: ticks left and right of it.
    if (top <= down.first && down.last <= bottom) {
        int colour = state.modes.mirrorDown ? tickColour : background;
        fillIfAny(std::max(inside.x1, left - tickLength), down.first, left - 1, down.last, colour);
        fillIfAny(right + 1, down.first, std::min(inside.x2, right + tickLength), down.last, colour);
    }
    showPointer();
}

void drawModeMarks() {
    hidePointer();
    auto marks = modeMarks();
    for (int slot = 0; slot < static_cast<int>(marks.size()); ++slot) drawMark(slot, marks[slot]);
    drawMirrorAxes();
    showPointer();
}
