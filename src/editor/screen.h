// SPDX-License-Identifier: MIT
// The editor screen: layout, the enlarged canvas, the 1:1 preview, tools, palette strip and the
// colour panel, and the small drawing operations that keep the screen in step with the picture.
#pragma once

#include "core/picture.h"

// Clears the screen and draws all of it from the state; sets the cell size and canvas origin.
void buildEditorScreen();
// After every change of the picture's size, an open among them: ends the zoom, then the tile
// counts and the whole screen anew.
void showResizedPicture();
// Ends the zoom without drawing; the next build of the screen shows the whole picture.
void endZoom();
// Places the canvas for the part of the picture it shows and draws it anew, with the zoomed
// view's outline over the 1:1 preview or none; the rest of the screen stays as it is. The zoom,
// its scrolling and the grid redraw so.
void redrawCanvas();
// The zoomed view's outline over the 1:1 preview at the view's place, or none when not zoomed.
void showViewOutline();
// Draws every cell on the canvas and in the 1:1 preview; tiles once at the end.
void drawAllCells();
// Draws every cell's pixel of the 1:1 preview in its stored colour, taking away what the screen
// alone showed there (a selection's flickering outline, a rubber band): a save takes the preview.
void showStoredPreview();
// Draws one cell in a colour (not necessarily its own) on the canvas and in the 1:1 preview.
void drawCell(int x, int y, int colour);
// Draws a cell's square on the canvas alone, with the grid's lines when they are on; a cell the
// canvas does not show (outside the zoomed view) draws nothing.
void drawCanvasCell(int x, int y, int colour);
// The picture's cell under a reading (driver units). Away from the canvas it names no cell of
// the picture, except up to a cell's side left of and above it, where the division's truncation
// toward zero names the first column or row the canvas shows.
CellPosition cellAt(int mouseX, int mouseY);
// Whether a reading lies on the canvas's pixels, its left-most column and top row included.
bool onCanvas(int mouseX, int mouseY);
// The colour of a cell as a real, or -1 outside the picture.
float cellOrNone(int x, int y);
// Redraws the coordinate display with two numbers.
void showCoordinates(int x, int y);
// Shows two numbers in the coordinate display unless it shows them already. A press held on the
// canvas names its cell in every pass, and drawing the same text again would discard the keys
// typed meanwhile (every text drawn does), an arrow key that scrolls the zoomed view among them.
void renewCoordinates(int x, int y);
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
