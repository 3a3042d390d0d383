// SPDX-License-Identifier: MIT
// The editor screen: layout, canvas, previews, tools, palette strip and colour panel.
#include "editor/screen.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/numbers.h"
#include "core/screen_layout.h"
#include "editor/mode_marks.h"
#include "editor/tiling.h"
#include "editor/tool_table.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"
#include "ui/frame.h"

namespace {

// Texts of the screen: scale 1, shadow on, no waiting.
void drawLabel(std::string_view text, int x, int y, int colour) { drawText(text, x, y, colour, 1, 1, 0); }

// Entry index's box on the palette strip.
ScreenPoint paletteBoxAt(int index) {
    return {paletteStripOrigin.x + paletteBoxSide * (index % paletteBoxesPerRow),
            paletteStripOrigin.y + paletteBoxSide * (index / paletteBoxesPerRow)};
}

bool inMarkedRange(int index) {
    const PaletteRange& range = state.paint.paletteRange;
    return range.marked && range.low <= index && index <= range.high;
}

// A box of the marked range shows it by its four corner pixels, white (255) at the top left and
// bottom right and black (0) at the others, which stand out on any colour; the other twelve
// pixels keep the entry's colour, so the range hides none of them.
void fillPaletteBox(int index, int colour) {
    auto [x, y] = paletteBoxAt(index);
    fillBox(x, y, x + 3, y + 3, colour);
    if (!inMarkedRange(index)) return;
    setPixel(x, y, 255);
    setPixel(x + 3, y + 3, 255);
    setPixel(x + 3, y, 0);
    setPixel(x, y + 3, 0);
}

void markPaletteBox(int index) {
    auto [x, y] = paletteBoxAt(index);
    drawBox(x, y, x + 3, y + 3, 255);
}

void placeToolIcon(int tool, bool current) {
    placeBlock(toolColumnOrigin.x, toolColumnOrigin.y + toolRowHeight * tool,
               state.screen.icons.icon(tools[tool].iconSlot + (current ? 1 : 0)));
}

// The cell size comes from the larger side alone, so a long thin picture stays thin; the origin
// centres the canvas on (90, 98), halves going to the even neighbour.
void placeCanvas() {
    int w = state.work.picture.width, h = state.work.picture.height;
    int larger = h < w ? w : h;
    state.screen.cellSize = std::min(150 / larger, 5);
    state.screen.canvasOriginX = roundToInt(90.0f - static_cast<float>(w * state.screen.cellSize) / 2.0f);
    state.screen.canvasOriginY = roundToInt(98.0f - static_cast<float>(h * state.screen.cellSize) / 2.0f);
}

void drawMenuBar() {
    fillBox(0, 0, 319, 11, 29);
    drawLabel(cp865("Vorpel - ") + state.screen.versionText, 222, 2, 27);
    drawBox(0, 0, 319, 11, 31);
    for (int m = 0; m < 3; ++m) drawLabel(state.screen.menuTable[m][0], menuLeft(m), 2, -1);
}

void drawColourPanel(int colour) {
    fillBox(175, 140, 195, 160, colour);
    fillBox(175, 165, 195, 173, 31);
    drawLabel(numberText(colour), 171, 166, -1);

    drawBox(199, 143, 289, 153, 29);
    drawBox(229, 143, 259, 153, 29);
    fillBox(200, 144, 228, 152, 31);
    fillBox(230, 144, 258, 152, 31);
    fillBox(260, 144, 288, 152, 31);
    drawLabel(cp865("R:") + trimmedNumberText(state.work.palette[3 * colour]), 201, 145, 150);
    drawLabel(cp865("G:") + trimmedNumberText(state.work.palette[3 * colour + 1]), 231, 145, 150);
    drawLabel(cp865("B:") + trimmedNumberText(state.work.palette[3 * colour + 2]), 261, 145, 150);
}

// A cell on the canvas and in the 1:1 preview, leaving the tiled copies as they are.
void drawCellUntiled(int x, int y, int colour) {
    int size = state.screen.cellSize;
    int left = state.screen.canvasOriginX + x * size, top = state.screen.canvasOriginY + y * size;
    fillBox(left, top, left + size - 1, top + size - 1, colour);
    setPixel(previewOrigin.x + x, previewOrigin.y + y, colour);
}

}  // namespace

void buildEditorScreen() {
    hidePointer();
    clearScreen();
    fillArea(1, 1, 30);
    drawFrame(5, 15, 310, 190, 30);
    drawFrame(10, 20, 160, 155, 30);

    placeCanvas();
    drawAllCells();
    drawFrame(200, 20, 110, 110, 30);

    for (int t = 0; t < static_cast<int>(tools.size()); ++t) placeToolIcon(t, t == state.paint.currentTool);
    for (int i = 0; i < 256; ++i) fillPaletteBox(i, i);
    placeBlock(paletteLoadButtonOrigin.x, paletteLoadButtonOrigin.y, state.screen.icons.icon(iconPaletteLoad));
    placeBlock(tilingButtonOrigin.x, tilingButtonOrigin.y,
               state.screen.icons.icon(state.screen.tilingOn == 'F' ? iconTilingOff : iconTilingOn));

    // selectColour draws nothing for the colour already current, so a detour through another
    // one forces the mark and the panel out. The detour is what previousColour remembers.
    int colour = state.paint.currentColour;
    selectColour((colour + 5) % 255);
    selectColour(colour);

    drawMenuBar();
    drawModeMarks();
    showCoordinates(0, 0);
    showPointer();
}

void showResizedPicture() {
    computeTileCounts();
    buildEditorScreen();
}

void drawAllCells() {
    // One capture and one set of copies at the end instead of one per cell.
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) drawCellUntiled(x, y, state.work.picture.at(x, y));
    if (state.screen.tilingOn == 'T') layTiles();
}

void drawCell(int x, int y, int colour) {
    drawCellUntiled(x, y, colour);
    if (state.screen.tilingOn == 'T') layTiles();
}

float cellOrNone(int x, int y) {
    if (x < 0 || x > state.work.picture.width - 1 || y < 0 || y > state.work.picture.height - 1) return -1;
    return state.work.picture.at(x, y);
}

void showCoordinates(int x, int y) {
    drawBox(199, 133, 269, 143, 29);
    drawBox(199, 133, 234, 143, 29);
    fillBox(200, 134, 233, 142, 31);
    drawLabel(cp865("X:") + numberText(x), 202, 135, 150);
    fillBox(235, 134, 268, 142, 31);
    drawLabel(cp865("Y:") + numberText(y), 237, 135, 150);
}

void selectColour(int colour) {
    if (colour == state.paint.currentColour) return;
    hidePointer();
    fillPaletteBox(state.paint.currentColour, state.paint.currentColour);
    state.paint.previousColour = state.paint.currentColour;
    state.paint.currentColour = colour;
    markPaletteBox(colour);
    drawColourPanel(colour);
    showPointer();
}

void redrawPaletteEntries(int low, int high) {
    hidePointer();
    for (int i = low; i <= high; ++i) fillPaletteBox(i, i);
    if (low <= state.paint.currentColour && state.paint.currentColour <= high) markPaletteBox(state.paint.currentColour);
    showPointer();
}

void redrawColourPanel() {
    hidePointer();
    drawColourPanel(state.paint.currentColour);
    showPointer();
}

void selectTool(int tool) {
    if (tool == state.paint.currentTool) return;
    hidePointer();
    placeToolIcon(state.paint.currentTool, false);
    state.paint.currentTool = tool;
    placeToolIcon(tool, true);
    showPointer();
}

void switchTiling() {
    if (state.screen.tilingOn == 'F') {
        placeBlock(tilingButtonOrigin.x, tilingButtonOrigin.y, state.screen.icons.icon(iconTilingOn));
        state.screen.tilingOn = 'T';
        drawCell(0, 0, state.work.picture.at(0, 0));  // draws the cell and lays the copies
        return;
    }
    placeBlock(tilingButtonOrigin.x, tilingButtonOrigin.y, state.screen.icons.icon(iconTilingOff));
    state.screen.tilingOn = 'F';
    // The fill takes the preview frame's inner bevel with the copies; the next rebuild brings it back.
    fillBox(previewArea.x1, previewArea.y1, previewArea.x2, previewArea.y2, 30);
    drawAllCells();
}
