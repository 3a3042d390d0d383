// Mouse editing: the tools on the canvas, the palette strip, the tool column, the menu bar and
// the two on-screen buttons.
#pragma once

// One pass of mouse handling on the reading just taken; called by the main loop.
void handleMouse();
// Draws or erases the border of the rectangle being dragged.
void drawRubberBand(int px, int py);

// The places on the screen a mouse button acts on.
enum class MouseRegion { elsewhere, paletteStrip, canvas, toolColumn, menuBar, paletteLoadButton, tilingButton };

// Where a left press at a reading (driver units) acts, the regions tested in the handler's order.
MouseRegion leftPressRegion(int mouseX, int mouseY);
// Where a right press at a reading acts: the canvas (with its own bounds), the palette-load
// button or the palette strip; elsewhere otherwise.
MouseRegion rightPressRegion(int mouseX, int mouseY);
// The palette entry under a reading on the palette strip.
int paletteIndexAt(int mouseX, int mouseY);
// The menu a press on the menu bar at a driver x opens.
int menuNumberAt(int mouseX);
