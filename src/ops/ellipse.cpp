// SPDX-License-Identifier: MIT
// The cells of an ellipse inscribed in a rectangle of cells, after A. Zingl's rasteriser of an
// ellipse in a rectangle ("A Rasterizing Algorithm for Drawing Curves", 2012, the code's version
// 1.2).
#include "ops/ellipse.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

void sortAndDropRepeats(std::vector<CellPosition>& cells) {
    auto columnByColumn = [](CellPosition a, CellPosition b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); };
    std::sort(cells.begin(), cells.end(), columnByColumn);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

}  // namespace

// The four quadrants are drawn together from the middle rows outward, each step moving up and
// down a row, inward a column, or both, by the sign of the error of the next cell against the
// ellipse's equation. An ellipse of an odd height in cells has one middle row, of an even height
// two. The main loop stops when the columns meet; a very flat ellipse (two columns or fewer)
// still lacks the cells of its tips above and below, which the last loop adds.
std::vector<CellPosition> ellipseOutlineCells(CellPosition corner, CellPosition opposite) {
    // a and b are the width and height less one cell.
    std::int64_t a = std::abs(opposite.x - corner.x), b = std::abs(opposite.y - corner.y);
    std::int64_t twoMiddleRows = b & 1;
    std::int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (twoMiddleRows + 1) * a * a;  // the error's steps
    std::int64_t error = dx + dy + twoMiddleRows * a * a;

    int left = std::min(corner.x, opposite.x), right = std::max(corner.x, opposite.x);
    // The rows the quadrants start on: the lower one on the screen goes down, the upper one up.
    int lower = std::min(corner.y, opposite.y) + static_cast<int>((b + 1) / 2);
    int upper = lower - static_cast<int>(twoMiddleRows);
    std::int64_t dyStep = 8 * a * a, dxStep = 8 * b * b;

    std::vector<CellPosition> cells;
    auto plotRows = [&](int x1, int x2) {
        cells.push_back({x2, lower});
        cells.push_back({x1, lower});
        cells.push_back({x1, upper});
        cells.push_back({x2, upper});
    };
    do {
        plotRows(left, right);
        std::int64_t twice = 2 * error;
        if (twice <= dy) {
            ++lower;
            --upper;
            dy += dyStep;
            error += dy;
        }
        if (twice >= dx || 2 * error > dy) {
            ++left;
            --right;
            dx += dxStep;
            error += dx;
        }
    } while (left <= right);

    while (lower - upper <= b) {
        plotRows(left - 1, right + 1);
        ++lower;
        --upper;
    }
    sortAndDropRepeats(cells);
    return cells;
}

std::vector<CellPosition> filledEllipseCells(CellPosition corner, CellPosition opposite) {
    // Each row's leftmost and rightmost outline cell, by row from the rectangle's top.
    int top = std::min(corner.y, opposite.y), rows = std::abs(opposite.y - corner.y) + 1;
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(rows), {INT_MAX, INT_MIN});
    for (CellPosition cell : ellipseOutlineCells(corner, opposite)) {
        auto& [left, right] = spans[static_cast<std::size_t>(cell.y - top)];
        left = std::min(left, cell.x);
        right = std::max(right, cell.x);
    }
    std::vector<CellPosition> cells;
    for (int row = 0; row < rows; ++row)
        for (int x = spans[row].first; x <= spans[row].second; ++x) cells.push_back({x, top + row});
    return cells;
}
