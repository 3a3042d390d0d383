// SPDX-License-Identifier: MIT
// Mouse editing: the tools on the canvas and the palette strip, and where on the screen a press
// acts.
#pragma once

#include "core/picture.h"
#include "editor/tool_table.h"

// The places on the screen a mouse button acts on.
enum class MouseRegion {
    elsewhere,
    paletteStrip,
    canvas,
    toolColumn,
    menuBar,
    paletteLoadButton,
    tilingButton,
    tiledPreview,  // the copies beside the 1:1 preview while tiling is on, the preview among them
};

// Where a left press at a reading (driver units) acts, the regions tested in the handler's order.
MouseRegion leftPressRegion(int mouseX, int mouseY);
// Where a right press at a reading acts: the canvas (with its own bounds), the palette-load
// button or the palette strip; elsewhere otherwise.
MouseRegion rightPressRegion(int mouseX, int mouseY);
// The palette entry under a reading on the palette strip.
int paletteIndexAt(int mouseX, int mouseY);
// The menu a press on the menu bar at a driver x opens.
int menuNumberAt(int mouseX);

// A left press on the palette strip: picks the colour, and with the replace tool recolours the
// previous colour's cells.
void pressOnPaletteStrip(int mouseX, int mouseY);
// A left press on the canvas with the current tool.
Pass pressOnCanvas(int mouseX, int mouseY);
// A left press on a copy of the tiled preview: the pencil and the fill act on the picture's cell
// under the pointer in that copy, as on the canvas; the other tools do nothing there.
Pass pressOnTiledPreview(int mouseX, int mouseY);
// Ends the pencil's stroke: its next press on the canvas starts a new one. The pass of a left
// press elsewhere than the canvas calls it.
void endPencilStroke();
// A pass with the left button up: the coordinate display, the end of a drag, the flickering
// outline of a selection.
void leftButtonUp();
// Draws or erases the border of the rectangle being dragged.
void drawRubberBand(int px, int py);
