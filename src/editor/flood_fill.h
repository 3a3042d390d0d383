// The fill tool's flood fill.
#pragma once

// Gives the current colour to the 4-connected area of the clicked cell's colour, drawing each
// cell as it is filled.
void floodFill(int x, int y);
