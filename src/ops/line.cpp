// SPDX-License-Identifier: MIT
// The cells of a straight line between two cells, by Bresenham's method.
#include "ops/line.h"

#include <cstdlib>

// Every step moves one cell along the longer axis. The error counts, in units of twice the
// steps, how far the ideal line has moved along the shorter axis since the last cell there; it
// starts half a cell in, so the shorter axis moves once the line is more than half a cell past
// the current row or column. Exactly half a cell keeps the cell nearer the start.
std::vector<CellPosition> lineCells(CellPosition from, CellPosition to) {
    int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    int sx = to.x < from.x ? -1 : 1, sy = to.y < from.y ? -1 : 1;
    bool acrossLonger = dx >= dy;
    int steps = acrossLonger ? dx : dy, shortSide = acrossLonger ? dy : dx;
    std::vector<CellPosition> cells;
    cells.reserve(static_cast<std::size_t>(steps) + 1);
    CellPosition at = from;
    cells.push_back(at);
    int error = steps;
    for (int step = 0; step < steps; ++step) {
        error -= 2 * shortSide;
        bool sideways = error < 0;
        if (sideways) error += 2 * steps;
        if (acrossLonger) {
            at.x += sx;
            if (sideways) at.y += sy;
        } else {
            at.y += sy;
            if (sideways) at.x += sx;
        }
        cells.push_back(at);
    }
    return cells;
}
