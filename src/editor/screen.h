// SPDX-License-Identifier: MIT
// The editor screen: layout, the enlarged canvas, the 1:1 preview, tools, palette strip and the
// colour panel, and the small drawing operations that keep the screen in step with the picture.
#pragma once

// Clears the screen and draws all of it from the state; sets the cell size and canvas origin.
void buildEditorScreen();
// After every change of the picture's size: the tile counts, then the whole screen anew.
void showResizedPicture();
// Draws every cell on the canvas and in the 1:1 preview; tiles once at the end.
void drawAllCells();
// Draws one cell in a colour (not necessarily its own) on the canvas and in the 1:1 preview.
void drawCell(int x, int y, int colour);
// The colour of a cell as a real, or -1 outside the picture.
float cellOrNone(int x, int y);
// Redraws the coordinate display with two numbers.
void showCoordinates(int x, int y);
// Makes a colour current and updates the palette mark and the colour panel.
void selectColour(int colour);
// Draws the palette strip's boxes of the entries low..high anew: their colours, the marks of the
// marked range and the current colour's mark.
void redrawPaletteEntries(int low, int high);
// Draws the colour panel anew for the current colour, whose red, green and blue may have changed.
void redrawColourPanel();
// Makes a tool current and updates the tool column.
void selectTool(int tool);
// Switches the small tiled preview on or off (the tiling button).
void switchTiling();
