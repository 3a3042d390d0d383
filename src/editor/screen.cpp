// SPDX-License-Identifier: MIT
// The editor screen: layout, canvas, previews, tools, palette strip and colour panel.
#include "editor/screen.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/screen_layout.h"
#include "editor/contrast.h"
#include "editor/mode_marks.h"
#include "editor/onion_skin.h"
#include "editor/preview_outline.h"
#include "editor/tiling.h"
#include "editor/tool_table.h"
#include "platform/display.h"
#include "platform/language.h"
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

// The canvas shows the whole picture, or while zoomed a part of at most 30 × 30 cells of it, kept
// inside the picture; a picture that small has nothing to zoom into. The cell size comes from the
// larger side of the part shown alone, so a long thin picture stays thin; the origin centres the
// canvas on (90, 98), halves going to the even neighbour.
void placeCanvas() {
    ScreenState& screen = state.screen;
    int w = state.work.picture.width, h = state.work.picture.height;
    if (w <= zoomedViewSide && h <= zoomedViewSide) state.modes.zoomOn = false;
    bool zoomed = state.modes.zoomOn;
    screen.viewWidth = zoomed ? std::min(w, zoomedViewSide) : w;
    screen.viewHeight = zoomed ? std::min(h, zoomedViewSide) : h;
    screen.viewX = std::clamp(screen.viewX, 0, w - screen.viewWidth);
    screen.viewY = std::clamp(screen.viewY, 0, h - screen.viewHeight);

    int shownW = screen.viewWidth, shownH = screen.viewHeight;
    int larger = shownH < shownW ? shownW : shownH;
    screen.cellSize = std::min(150 / larger, 5);
    screen.canvasOriginX = roundToInt(90.0f - static_cast<float>(shownW * screen.cellSize) / 2.0f);
    screen.canvasOriginY = roundToInt(98.0f - static_cast<float>(shownH * screen.cellSize) / 2.0f);
}

void drawMenuBar() {
    fillBox(0, 0, 319, 11, 29);
    drawLabel(text(TextKey::titleBar, {{"version", state.screen.versionText}}), 222, 2, 27);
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
    drawLabel(std::string(text(TextKey::redLabel)) + trimmedNumberText(state.work.palette[3 * colour]), 201, 145, 150);
    drawLabel(std::string(text(TextKey::greenLabel)) + trimmedNumberText(state.work.palette[3 * colour + 1]), 231, 145,
              150);
    drawLabel(std::string(text(TextKey::blueLabel)) + trimmedNumberText(state.work.palette[3 * colour + 2]), 261, 145,
              150);
}

// What a redraw of the canvas looks up once for all its cells: the palette's two entries for the
// grid's lines, when they are drawn at all, and the onion skin.
struct CanvasLook {
    ContrastColours grid;
    OnionSkin onion;
};

CanvasLook canvasLook() {
    bool grid = state.modes.gridOn && state.screen.cellSize >= gridSmallestCell;
    return {grid ? contrastColours() : ContrastColours{0, 0}, onionSkin()};
}

// An empty cell's square shows the onion skin's colour in every other pixel.
void drawOnionSquare(int left, int top, int size, int colour) {
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x)
            if (onionPixel(x, y)) setPixel(x, y, colour);
}

// A cell's square on the canvas, for a cell the canvas shows; the grid's lines take its right
// column and bottom row in a colour that stands out from the cell's own, from the palette's
// darkest and lightest entries, found once for a whole redraw.
void drawCanvasSquare(int x, int y, int colour, const CanvasLook& look) {
    const ScreenState& screen = state.screen;
    int column = x - screen.viewX, row = y - screen.viewY;
    if (column < 0 || column >= screen.viewWidth || row < 0 || row >= screen.viewHeight) return;
    int size = screen.cellSize;
    int left = screen.canvasOriginX + column * size, top = screen.canvasOriginY + row * size;
    int right = left + size - 1, bottom = top + size - 1;
    fillBox(left, top, right, bottom, colour);
    if (int onion = colour == 0 ? look.onion.colourAt(x, y) : 0; onion != 0) drawOnionSquare(left, top, size, onion);
    if (!state.modes.gridOn || size < gridSmallestCell) return;
    int line = standOutColour(colour, look.grid);
    drawLine(right, top, right, bottom, line);
    drawLine(left, bottom, right, bottom, line);
}

// A cell's pixel in the 1:1 preview; under the zoomed view's outline it is kept beneath it.
void drawPreviewPixel(int x, int y, int colour) {
    int px = previewOrigin.x + x, py = previewOrigin.y + y;
    if (!keptUnderPreviewOutline(px, py, colour)) setPixel(px, py, colour);
}

// A cell on the canvas and in the 1:1 preview, leaving the tiled copies as they are.
void drawCellUntiled(int x, int y, int colour, const CanvasLook& look) {
    drawCanvasSquare(x, y, colour, look);
    drawPreviewPixel(x, y, colour);
}

// The zoomed view's part of the 1:1 preview, with a pixel's margin around it.
ScreenBox viewOutlineBox() {
    const ScreenState& screen = state.screen;
    int x1 = previewOrigin.x + screen.viewX - 1, y1 = previewOrigin.y + screen.viewY - 1;
    return {x1, y1, x1 + screen.viewWidth + 1, y1 + screen.viewHeight + 1};
}

}  // namespace

void buildEditorScreen() {
    hidePointer();
    clearScreen();
    fillArea(1, 1, 30);
    drawFrame(5, 15, 310, 190, 30);
    drawFrame(10, 20, 160, 155, 30);

    forgetPreviewOutline();  // the cleared screen took it with it

    // The work, its file or the folder may have changed since the screen was built last.
    renewOnionFrame();
    placeCanvas();
    drawAllCells();
    drawFrame(200, 20, 110, 110, 30);
    showViewOutline();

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
    endZoom();
    computeTileCounts();
    buildEditorScreen();
}

void endZoom() { state.modes.zoomOn = false; }

void redrawCanvas() {
    hidePointer();
    placeCanvas();
    fillBox(canvasArea.x1, canvasArea.y1, canvasArea.x2, canvasArea.y2, 30);
    const ScreenState& screen = state.screen;
    CanvasLook look = canvasLook();
    for (int x = screen.viewX; x < screen.viewX + screen.viewWidth; ++x)
        for (int y = screen.viewY; y < screen.viewY + screen.viewHeight; ++y)
            drawCanvasSquare(x, y, state.work.picture.at(x, y), look);
    showViewOutline();
    drawMirrorAxes();
    showPointer();
}

void showViewOutline() {
    if (state.modes.zoomOn)
        showPreviewOutline(viewOutlineBox());
    else
        liftPreviewOutline();
}

void drawAllCells() {
    // One capture and one set of copies at the end instead of one per cell.
    CanvasLook look = canvasLook();
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) drawCellUntiled(x, y, state.work.picture.at(x, y), look);
    if (state.screen.tilingOn == 'T') layTiles();
}

void showStoredPreview() {
    for (int x = 0; x < state.work.picture.width; ++x)
        for (int y = 0; y < state.work.picture.height; ++y) drawPreviewPixel(x, y, state.work.picture.at(x, y));
}

void drawCell(int x, int y, int colour) {
    drawCellUntiled(x, y, colour, canvasLook());
    if (state.screen.tilingOn == 'T') layTiles();
}

void drawCanvasCell(int x, int y, int colour) { drawCanvasSquare(x, y, colour, canvasLook()); }

// Divisions truncate toward zero, so a pointer less than a cell short of the canvas still names
// its first column or row. Further out it names a cell beyond the picture's edge on that side,
// as it does without the zoom, whatever part of the picture the canvas shows.
CellPosition cellAt(int mouseX, int mouseY) {
    const ScreenState& screen = state.screen;
    auto cellOf = [](int offset, int size, int viewStart, int viewCells, int pictureCells) {
        int shown = offset / size;
        if (shown < 0) return shown;
        if (shown >= viewCells) return shown - viewCells + pictureCells;
        return viewStart + shown;
    };
    return {cellOf(mouseX / 2 - screen.canvasOriginX, screen.cellSize, screen.viewX, screen.viewWidth,
                   state.work.picture.width),
            cellOf(mouseY - screen.canvasOriginY, screen.cellSize, screen.viewY, screen.viewHeight,
                   state.work.picture.height)};
}

bool onCanvas(int mouseX, int mouseY) {
    const ScreenState& screen = state.screen;
    int sx = mouseX / 2;
    return screen.canvasOriginX <= sx && sx < screen.canvasOriginX + screen.viewWidth * screen.cellSize &&
           screen.canvasOriginY <= mouseY && mouseY < screen.canvasOriginY + screen.viewHeight * screen.cellSize;
}

float cellOrNone(int x, int y) {
    if (x < 0 || x > state.work.picture.width - 1 || y < 0 || y > state.work.picture.height - 1) return -1;
    return state.work.picture.at(x, y);
}

void showCoordinates(int x, int y) {
    drawBox(199, 133, 269, 143, 29);
    drawBox(199, 133, 234, 143, 29);
    fillBox(200, 134, 233, 142, 31);
    drawLabel(std::string(text(TextKey::xLabel)) + numberText(x), 202, 135, 150);
    fillBox(235, 134, 268, 142, 31);
    drawLabel(std::string(text(TextKey::yLabel)) + numberText(y), 237, 135, 150);
    state.screen.coordinatesX = x;
    state.screen.coordinatesY = y;
}

void renewCoordinates(int x, int y) {
    if (x != state.screen.coordinatesX || y != state.screen.coordinatesY) showCoordinates(x, y);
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
    if (low <= state.paint.currentColour && state.paint.currentColour <= high)
        markPaletteBox(state.paint.currentColour);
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
    bool outlined = liftPreviewOutline();
    fillBox(previewArea.x1, previewArea.y1, previewArea.x2, previewArea.y2, 30);
    drawAllCells();
    if (outlined) dropPreviewOutline();
}
