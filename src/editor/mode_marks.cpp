// SPDX-License-Identifier: MIT
// The marks of the editing modes beside the tiling button.
#include "editor/mode_marks.h"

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

}  // namespace

void drawModeMarks() {
    hidePointer();
    auto marks = modeMarks();
    for (int slot = 0; slot < static_cast<int>(marks.size()); ++slot) drawMark(slot, marks[slot]);
    showPointer();
}
