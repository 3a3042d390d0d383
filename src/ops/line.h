// SPDX-License-Identifier: MIT
// The cells of a straight line between two cells.
#pragma once

#include <vector>

#include "core/picture.h"

// The cells of the line from one cell to another, both ends included and in that order: one cell
// for each step along the longer axis, each within half a cell of the ideal line, so that each
// touches the next at a side or a corner.
std::vector<CellPosition> lineCells(CellPosition from, CellPosition to);
