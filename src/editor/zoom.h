// SPDX-License-Identifier: MIT
// The views of the canvas that keys of the main loop switch: the zoom into a 30 × 30 part of a
// larger picture, which the arrow keys move, and the grid's lines between the cells.
#pragma once

// Z: the canvas shows the 30 × 30 part of the picture around the cell under the pointer (around
// the picture's centre when the pointer is away from the canvas) with cells of 5 pixels, or the
// whole picture again. Does nothing for a picture of 30 × 30 or less.
void switchZoom();
// Moves the zoomed view by cells across and down, kept inside the picture; nothing when not
// zoomed or when it cannot move.
void scrollView(int dx, int dy);
// G: the grid's lines on the cells of 4 pixels or more, or none.
void switchGrid();
