// SPDX-License-Identifier: MIT
// The zoomed view and the grid.
#include "editor/zoom.h"

#include <algorithm>

#include "core/screen_layout.h"
#include "editor/mode_marks.h"
#include "editor/mouse_tools.h"
#include "editor/screen.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

// The canvas's place and cell size change with the zoom, and with them the cell under a pointer
// that stays where it is: a pencil stroke held meanwhile goes on from the new cell, not joined to
// the old one. The layout keeps the view inside the picture.
void switchZoom() {
    const Picture& picture = state.work.picture;
    if (state.modes.zoomOn) {
        state.modes.zoomOn = false;
    } else {
        if (picture.width <= zoomedViewSide && picture.height <= zoomedViewSide) return;
        const MouseState& mouse = mouseReading();
        CellPosition centre{picture.width / 2, picture.height / 2};
        if (onCanvas(mouse.mouseX, mouse.mouseY)) centre = cellAt(mouse.mouseX, mouse.mouseY);
        state.screen.viewX = centre.x - zoomedViewLead;
        state.screen.viewY = centre.y - zoomedViewLead;
        state.modes.zoomOn = true;
    }
    endPencilStroke();
    redrawCanvas();
    drawModeMarks();
}

void scrollView(int dx, int dy) {
    if (!state.modes.zoomOn) return;
    const ScreenState& screen = state.screen;
    int x = std::clamp(screen.viewX + dx, 0, state.work.picture.width - screen.viewWidth);
    int y = std::clamp(screen.viewY + dy, 0, state.work.picture.height - screen.viewHeight);
    if (x == screen.viewX && y == screen.viewY) return;
    state.screen.viewX = x;
    state.screen.viewY = y;
    endPencilStroke();
    redrawCanvas();
}

void switchGrid() {
    state.modes.gridOn = !state.modes.gridOn;
    redrawCanvas();
    drawModeMarks();
}
