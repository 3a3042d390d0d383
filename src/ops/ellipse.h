// SPDX-License-Identifier: MIT
// The cells of an ellipse inscribed in a rectangle of cells.
#pragma once

#include <vector>

#include "core/picture.h"

// The outline of the ellipse inscribed in the rectangle from one corner cell to the other, both
// included and in either order, each cell once, column by column. A rectangle one cell high or
// wide gives the line of its cells.
std::vector<CellPosition> ellipseOutlineCells(CellPosition corner, CellPosition opposite);
// The filled ellipse of the same rectangle: on each row the outline touches, every cell from its
// leftmost to its rightmost outline cell, each cell once, row by row.
std::vector<CellPosition> filledEllipseCells(CellPosition corner, CellPosition opposite);
