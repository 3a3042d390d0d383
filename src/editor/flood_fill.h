// SPDX-License-Identifier: MIT
// The fill tool's flood fill.
#pragma once

#include <vector>

#include "core/picture.h"

// Gives the current colour to the 4-connected area of the clicked cell's colour, drawing each
// cell as it is filled.
void floodFill(int x, int y);

// The cells a fill from (x, y) reaches, in the order floodFill gives them the colour and draws
// them; the picture is not changed.
std::vector<CellPosition> floodFillOrder(const Picture& picture, int x, int y);
