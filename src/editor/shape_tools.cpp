// SPDX-License-Identifier: MIT
// Lines and ellipses dragged with Shift, shown on the canvas only until the release paints them.
#include "editor/shape_tools.h"

#include <utility>
#include <vector>

#include "editor/screen.h"
#include "editor/symmetry.h"
#include "editor/tool_table.h"
#include "editor/undo.h"
#include "ops/ellipse.h"
#include "ops/line.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

// Shift counts at the press alone: letting it go before the button keeps the shape, and pressing
// it during a drag does not make one. A shape's cells come with their mirror images while H or V
// is on, so the canvas shows what the release will paint.

namespace {

bool insidePicture(CellPosition cell) { return cellOrNone(cell.x, cell.y) > -1; }

std::vector<CellPosition> withMirrorImages(const std::vector<CellPosition>& cells) {
    std::vector<CellPosition> all;
    all.reserve(cells.size());
    for (CellPosition cell : cells)
        if (insidePicture(cell))
            for (CellPosition image : mirrorImages(cell)) all.push_back(image);
    return all;
}

// Every cell the canvas showed the shape on gets its stored colour back.
void takeShapeOff() {
    for (CellPosition cell : state.paint.shape.shown)
        if (insidePicture(cell)) drawCanvasCell(cell.x, cell.y, state.work.picture.at(cell.x, cell.y));
    state.paint.shape.shown.clear();
}

// The shape on the canvas in the current colour, in place of the one shown before.
void showShape(std::vector<CellPosition> cells, CellPosition to) {
    hidePointer();
    takeShapeOff();
    for (CellPosition cell : cells) drawCanvasCell(cell.x, cell.y, state.paint.currentColour);
    state.paint.shape.shown = std::move(cells);
    state.paint.shape.to = to;
    showPointer();
}

bool shownTo(CellPosition cell) { return !state.paint.shape.shown.empty() && state.paint.shape.to == cell; }

// The shape comes off the canvas, and its cells and their images get the current colour; whether
// any cell changed.
bool paintShape(const std::vector<CellPosition>& cells) {
    hidePointer();
    takeShapeOff();
    bool changed = false;
    for (CellPosition cell : cells)
        if (insidePicture(cell)) changed = paintWithMirrorImages(cell) || changed;
    showPointer();
    return changed;
}

// A shape being dragged is given up and taken off the canvas.
void giveUp(bool& dragged) {
    if (!dragged) return;
    dragged = false;
    hidePointer();
    takeShapeOff();
    showPointer();
}

std::vector<CellPosition> ellipseCells(CellPosition corner, CellPosition opposite, bool filled) {
    return filled ? filledEllipseCells(corner, opposite) : ellipseOutlineCells(corner, opposite);
}

}  // namespace

bool dragLine(CellPosition cell) {
    ShapeDrag& shape = state.paint.shape;
    if (!shape.line) {
        if (state.paint.pencilStroke.held || !readingModifiers().shift) return false;
        shape.line = true;
        shape.from = cell;
    } else if (shownTo(cell)) {
        return true;
    }
    showShape(withMirrorImages(lineCells(shape.from, cell)), cell);
    return true;
}

void finishLine() {
    ShapeDrag& shape = state.paint.shape;
    if (!shape.line) return;
    shape.line = false;
    // As a pencil's click, a line over cells of the current colour alone changes nothing.
    beginPictureChange();
    if (paintShape(lineCells(shape.from, shape.to))) state.work.modifiedFlag = 'T';
    endPictureChange();
}

void dropLine() { giveUp(state.paint.shape.line); }

void startEllipseOrRectangle() {
    int tool = state.paint.currentTool;
    state.paint.shape.ellipse = (tool == filledRectangleTool || tool == outlineTool) && readingModifiers().shift;
}

bool dragsEllipse() { return state.paint.shape.ellipse; }

void showEllipseTo(CellPosition corner) {
    if (shownTo(corner)) return;
    CellPosition first{state.paint.selX1, state.paint.selY1};
    bool filled = state.paint.currentTool == filledRectangleTool;
    showShape(withMirrorImages(ellipseCells(first, corner, filled)), corner);
}

void finishEllipse(bool filled) {
    state.paint.shape.ellipse = false;
    state.paint.areaSelected = 'F';
    CellPosition first{state.paint.selX1, state.paint.selY1}, second{state.paint.selX2, state.paint.selY2};
    paintShape(ellipseCells(first, second, filled));
    state.work.modifiedFlag = 'T';
}

void dropEllipse() { giveUp(state.paint.shape.ellipse); }

void redrawDraggedShape() {
    if (!state.paint.shape.line && state.paint.dragActive == 'F') return;
    hidePointer();
    drawAllCells();
    showPointer();
    state.paint.shape.shown.clear();
}
