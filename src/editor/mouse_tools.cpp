// SPDX-License-Identifier: MIT
// Mouse editing: the tools on the canvas and the palette strip, and where on the screen a press
// acts.
#include "editor/mouse_tools.h"

#include <cstdint>
#include <cstdlib>

#include "core/numbers.h"
#include "core/screen_layout.h"
#include "editor/flood_fill.h"
#include "editor/pixel_perfect.h"
#include "editor/screen.h"
#include "editor/shading_ink.h"
#include "editor/shape_tools.h"
#include "editor/symmetry.h"
#include "editor/undo.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

// There is no event queue: every pass looks at the buttons and the pointer as they are, so a held
// button acts again in every pass until something waits for its release. Divisions truncate
// toward zero as C++'s do, which matters left of and above the canvas: a pointer less than a cell
// short of the canvas still names column or row 0.
//
// For undo, a pencil stroke lasts from the press to the release, wherever the pointer goes in
// between; a fill, a finished rectangle, a replacement of a colour, a palette load and a palette
// entry edit are each a step of their own, and each first ends a stroke still held.

namespace {

int canvasRight() { return state.screen.canvasOriginX + state.screen.viewWidth * state.screen.cellSize; }
int canvasBottom() { return state.screen.canvasOriginY + state.screen.viewHeight * state.screen.cellSize; }

bool insidePicture(int x, int y) { return cellOrNone(x, y) > -1; }

// The tiled copies while tiling is on: the 1:1 preview and its whole copies right of and below it.
bool onTiledCopies(int mouseX, int mouseY) {
    if (state.screen.tilingOn != 'T') return false;
    int x = mouseX / 2 - previewOrigin.x, y = mouseY - previewOrigin.y;
    return x >= 0 && y >= 0 && x < state.work.picture.width * state.screen.tileCountX &&
           y < state.work.picture.height * state.screen.tileCountY;
}

// A stroke's cell as the picture's: on the tiled copies it is counted across all of them.
CellPosition strokeCell(int x, int y) {
    if (!state.paint.pencilStroke.onTiles) return {x, y};
    return {x % state.work.picture.width, y % state.work.picture.height};
}

// Visits the cells of the rectangle from (x1, y1) to (x2, y2), column by column. The loops run
// upward from the first corner, so a rectangle dragged up or to the left has no cells. Corners
// kept from before a change of the picture's size may lie outside it; such cells are passed over,
// since they have no stored colour to draw.
template <typename Visit>
void forEachCell(int x1, int y1, int x2, int y2, Visit visit) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (insidePicture(x, y)) visit(x, y);
}

template <typename Visit>
void forEachBorderCell(int x1, int y1, int x2, int y2, Visit visit) {
    forEachCell(x1, y1, x2, y2, [&](int x, int y) {
        if (x == x1 || x == x2 || y == y1 || y == y2) visit(x, y);
    });
}

// One of the colours 90..100 that make a selection's outline flicker.
int highlightColour() { return roundToInt(randomUnit() * 10.0f + 90.0f); }

void redrawStored(int x, int y) { drawCell(x, y, state.work.picture.at(x, y)); }

// Gives a cell, and its mirror images while H or V is on, the current colour and draws them.
void paintCell(int x, int y) { paintWithMirrorImages({x, y}); }

}  // namespace

// --- Left button down

// With the replace tool the click also recolours the previous colour's cells, even when the
// clicked colour was current already and selectColour left previousColour as it was.
void pressOnPaletteStrip(int mouseX, int mouseY) {
    selectColour(paletteIndexAt(mouseX, mouseY));
    if (state.paint.currentTool != replaceTool) return;
    beginPictureChange();
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y)
            if (state.work.picture.at(x, y) == state.paint.previousColour)
                state.work.picture.at(x, y) = static_cast<std::int16_t>(state.paint.currentColour);
    drawAllCells();
    state.work.modifiedFlag = 'T';
    endPictureChange();
}

// The press that starts a drag takes the old rectangle's outline off the canvas; areaSelected
// stays as it is until the drag is finished.
static void startDrag(CellPosition cell) {
    hidePointer();
    forEachBorderCell(state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2, redrawStored);
    state.paint.selX1 = cell.x;
    state.paint.selY1 = cell.y;
    state.paint.dragActive = 'T';
    startEllipseOrRectangle();
    showPointer();
}

// Later presses of a drag draw the rubber band to the cell under the pointer.
static void dragRectangle(CellPosition cell) {
    if (state.paint.dragActive == 'F') {
        startDrag(cell);
        return;
    }
    if (dragsEllipse())
        showEllipseTo(cell);
    else
        drawRubberBand(cell.x, cell.y);
    state.paint.lastCellX = cell.x;
    state.paint.lastCellY = cell.y;
}

Pass pressOnCanvas(int mouseX, int mouseY) {
    CellPosition cell = cellAt(mouseX, mouseY);
    renewCoordinates(cell.x, cell.y);
    const Tool& tool = tools[state.paint.currentTool];
    if (!tool.dragsRectangle) return tool.press(cell);
    dragRectangle(cell);
    return Pass::goesOn;
}

// --- The tools' presses

// Paints one cell of a pencil stroke, or with the shading ink moves it; false when it stays as it was.
static bool pencilPaintOne(int x, int y) {
    if (state.modes.shadingInk) return shadeCell(x, y);
    if (!insidePicture(x, y) || state.work.picture.at(x, y) == state.paint.currentColour) return false;
    continuePictureChange();
    state.work.picture.at(x, y) = static_cast<std::int16_t>(state.paint.currentColour);
    hidePointer();
    drawCell(x, y, state.paint.currentColour);
    showPointer();
    state.work.modifiedFlag = 'T';
    return true;
}

// A cell the stroke goes through, with its mirror images; false when none of them changed. With
// the pixel-perfect pencil the stroke then gives back the corner of an L it ends on.
static bool pencilPaint(int x, int y) {
    bool painted = false;
    if (!state.modes.mirrorAcross && !state.modes.mirrorDown)
        painted = pencilPaintOne(x, y);
    else
        for (CellPosition image : mirrorImages({x, y})) painted = pencilPaintOne(image.x, image.y) || painted;
    if (state.modes.pixelPerfect) followPixelPerfectStroke({x, y});
    return painted;
}

// A pointer faster than a cell a pass leaves the stroke's cells apart: the cells on the line from
// the stroke's last cell up to the new one are painted too, in steps to an edge neighbour only, so
// that a stroke never slips diagonally through a wall one cell thick. On the tiled copies the line
// runs across them, each of its cells taken back into the picture, so that a stroke goes on over
// a seam into the next copy.
static void paintStrokeGap(CellPosition to) {
    int x = state.paint.pencilStroke.x, y = state.paint.pencilStroke.y;
    int dx = std::abs(to.x - x), dy = std::abs(to.y - y);
    int sx = to.x < x ? -1 : 1, sy = to.y < y ? -1 : 1;
    int error = 0;
    for (int step = 1; step < dx + dy; ++step) {
        int acrossError = error + dy, downError = error - dx;
        if (std::abs(acrossError) < std::abs(downError)) {
            x += sx;
            error = acrossError;
        } else {
            y += sy;
            error = downError;
        }
        CellPosition cell = strokeCell(x, y);
        pencilPaint(cell.x, cell.y);
    }
}

// The stroke's cell of this pass, joined to the one before on the same surface; a stroke's first
// cell starts the shading ink's and the pixel-perfect pencil's bookkeeping.
static Pass continueStroke(CellPosition at, bool onTiles) {
    PencilStroke& stroke = state.paint.pencilStroke;
    if (!stroke.held) {
        if (state.modes.shadingInk) startShadingStroke();
        startPixelPerfectStroke();
    }
    if (stroke.held && stroke.onTiles == onTiles) paintStrokeGap(at);
    stroke.held = true;
    stroke.onTiles = onTiles;
    stroke.x = at.x;
    stroke.y = at.y;
    CellPosition cell = strokeCell(at.x, at.y);
    return pencilPaint(cell.x, cell.y) ? Pass::goesOn : Pass::ends;
}

Pass paintWithPencil(CellPosition cell) {
    if (dragLine(cell)) return Pass::goesOn;
    return continueStroke(cell, false);
}

// The copies show the picture from the 1:1 preview's top-left pixel on, a pixel a cell.
Pass pressOnTiledPreview(int mouseX, int mouseY) {
    CellPosition at{mouseX / 2 - previewOrigin.x, mouseY - previewOrigin.y};
    CellPosition cell{at.x % state.work.picture.width, at.y % state.work.picture.height};
    renewCoordinates(cell.x, cell.y);
    if (state.paint.currentTool == pencilTool) return continueStroke(at, true);
    endPencilStroke();
    if (state.paint.currentTool == fillTool) return fillFromCell(cell);
    return Pass::goesOn;
}

void endPencilStroke() { state.paint.pencilStroke.held = false; }

// With H or V on, each mirror image of the press fills its own area, all in one step; an image
// already of the current colour, perhaps by a fill before it, fills nothing.
Pass fillFromCell(CellPosition cell) {
    bool filled = false;
    for (CellPosition image : mirrorImages(cell)) {
        if (state.work.picture.at(image.x, image.y) == state.paint.currentColour) continue;
        if (!filled) beginPictureChange();
        floodFill(image.x, image.y);
        filled = true;
    }
    if (!filled) return Pass::ends;
    state.work.modifiedFlag = 'T';
    endPictureChange();
    return Pass::goesOn;
}

Pass pressWithReplace(CellPosition) { return Pass::goesOn; }

// --- Left button up

static void dropRectangle();

// The second corner is the cell the pointer is over when the button is found up. A selection
// keeps the outline the rubber band left; every other rectangle is redrawn from the picture and
// then, for the two drawing tools, painted.
//
// The tool may have been changed during the drag, on the tool column: an ellipse comes off the
// canvas unless a drawing tool paints it, and a tool that drags no rectangle only takes the
// rectangle off.
static void finishDrag(CellPosition cell) {
    beginPictureChange();
    state.paint.selX2 = cell.x;
    state.paint.selY2 = cell.y;
    state.paint.dragActive = 'F';
    int tool = state.paint.currentTool;
    if (tool != filledRectangleTool && tool != outlineTool) dropEllipse();
    if (tools[tool].finishRectangle)
        tools[tool].finishRectangle(cell);
    else
        dropRectangle();
    endPictureChange();
}

// --- The tools' rectangles

// A rectangle that selects nothing comes off the canvas, redrawn from the picture.
static void dropRectangle() {
    state.paint.areaSelected = 'F';
    hidePointer();
    forEachCell(state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2, redrawStored);
    showPointer();
}

// Only a rectangle with cells strictly inside its border selects them.
void finishSelection(CellPosition) {
    if (state.paint.selX2 - 1 > state.paint.selX1 && state.paint.selY2 - 1 > state.paint.selY1)
        state.paint.areaSelected = 'T';
    else
        dropRectangle();
}

void fillRectangle(CellPosition) {
    if (dragsEllipse()) {
        finishEllipse(true);
        return;
    }
    dropRectangle();
    hidePointer();
    forEachCell(state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2, paintCell);
    state.work.modifiedFlag = 'T';
    showPointer();
}

void outlineRectangle(CellPosition corner) {
    if (dragsEllipse()) {
        finishEllipse(false);
        return;
    }
    dropRectangle();
    drawRubberBand(corner.x, corner.y);
    hidePointer();
    forEachBorderCell(state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2, paintCell);
    state.work.modifiedFlag = 'T';
    showPointer();
}

// The coordinate display leaves out the canvas's left-most pixel column and top pixel row, which
// a press there still counts. A drag released away from the picture stays active until a later
// pass finds the pointer over a cell.
void leftButtonUp() {
    endPictureChange();  // the release ends a pencil stroke
    endPencilStroke();
    finishLine();
    int mouseX = mouseReading().mouseX, mouseY = mouseReading().mouseY;
    int sx = mouseX / 2;
    CellPosition cell = cellAt(mouseX, mouseY);
    if (state.screen.canvasOriginX < sx && sx < canvasRight() && state.screen.canvasOriginY < mouseY &&
        mouseY < canvasBottom() && (cell.x != state.paint.lastCellX || cell.y != state.paint.lastCellY)) {
        showCoordinates(cell.x, cell.y);
        state.paint.lastCellX = cell.x;
        state.paint.lastCellY = cell.y;
    }
    if (state.paint.dragActive == 'T' && cellOrNone(cell.x, cell.y) != -1) {
        finishDrag(cell);
    } else if (state.paint.areaSelected == 'T') {
        // Drawn under the visible pointer, in every pass: the outline flickers.
        forEachBorderCell(state.paint.selX1, state.paint.selY1, state.paint.selX2, state.paint.selY2,
                          [](int x, int y) { drawCell(x, y, highlightColour()); });
    }
}

MouseRegion leftPressRegion(int mouseX, int mouseY) {
    if (paletteStripPress.contains(mouseX, mouseY)) return MouseRegion::paletteStrip;
    if (onCanvas(mouseX, mouseY)) return MouseRegion::canvas;
    if (toolColumnPressLeft < mouseX && mouseX < toolColumnPressRight && toolColumnPressTop < mouseY &&
        mouseY < toolColumnPressTop + toolRowHeight * static_cast<int>(tools.size()))
        return MouseRegion::toolColumn;
    if (menuBarPress.contains(mouseX, mouseY)) return MouseRegion::menuBar;
    if (paletteLoadButtonPress.contains(mouseX, mouseY)) return MouseRegion::paletteLoadButton;
    if (tilingButtonPress.contains(mouseX, mouseY)) return MouseRegion::tilingButton;
    if (onTiledCopies(mouseX, mouseY)) return MouseRegion::tiledPreview;
    return MouseRegion::elsewhere;
}

MouseRegion rightPressRegion(int mouseX, int mouseY) {
    float x = static_cast<float>(mouseX) / 2.0f;
    if (static_cast<float>(state.screen.canvasOriginX) < x && x < static_cast<float>(canvasRight()) &&
        state.screen.canvasOriginY < mouseY && mouseY < canvasBottom())
        return MouseRegion::canvas;
    if (paletteLoadButtonPress.contains(mouseX, mouseY)) return MouseRegion::paletteLoadButton;
    if (paletteStripPress.contains(mouseX, mouseY)) return MouseRegion::paletteStrip;
    return MouseRegion::elsewhere;
}

int paletteIndexAt(int mouseX, int mouseY) {
    int row = (mouseY - paletteStripOrigin.y) / paletteBoxSide;
    int column = (mouseX - 2 * paletteStripOrigin.x) / (2 * paletteBoxSide);
    return row * paletteBoxesPerRow + column;
}

int menuNumberAt(int mouseX) { return roundToInt(static_cast<float>(mouseX) / 2.0f - menuLeft(0)) / menuTitleSpacing; }

// In the pass that finds the pointer on a new cell the outline to the old corner is erased; in
// the passes after, on the same cell, the outline to the new corner is drawn (for a selection in
// new random colours each time). The drawing tools' outline comes with its mirror images while H
// or V is on; a selection has none.
void drawRubberBand(int px, int py) {
    hidePointer();
    bool onCorner = px == state.paint.lastCellX && py == state.paint.lastCellY;
    bool selecting = state.paint.currentTool == selectAreaTool;
    forEachBorderCell(
        state.paint.selX1, state.paint.selY1, state.paint.lastCellX, state.paint.lastCellY, [&](int x, int y) {
            MirrorImages images = selecting ? MirrorImages{{CellPosition{x, y}}, 1} : mirrorImages({x, y});
            for (CellPosition image : images) {
                if (!onCorner)
                    redrawStored(image.x, image.y);
                else
                    drawCell(image.x, image.y, selecting ? highlightColour() : state.paint.currentColour);
            }
        });
    showPointer();
}
