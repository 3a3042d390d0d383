// SPDX-License-Identifier: MIT
// The picture being edited: a grid of colour indices with one spare column and row.
#pragma once

#include <cstdint>
#include <vector>

// A grid of W × H cells of colour indices, stored with one spare column and row: cell (x, y) is
// at y × (W + 1) + x of (W + 1) × (H + 1) cells.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::int16_t> cells;

    std::int16_t& at(int x, int y) { return cells[y * (width + 1) + x]; }
    std::int16_t at(int x, int y) const { return cells[y * (width + 1) + x]; }
};

// Re-allocates the grid for a new size; every cell, the spare ones included, becomes 0.
void allocatePicture(Picture& picture, int width, int height);

// A rectangle of cells: columns x1..x2 and rows y1..y2, both included.
struct CellBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

// A cell of the picture by column and row.
struct CellPosition {
    int x = 0;
    int y = 0;

    bool operator==(const CellPosition&) const = default;
};
