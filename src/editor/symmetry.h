// SPDX-License-Identifier: MIT
// The mirror modes: what a paint of one cell reaches while H or V is on.
#pragma once

#include <array>

#include "core/picture.h"

// A cell and its mirror images, each cell once.
struct MirrorImages {
    std::array<CellPosition, 4> cells{};
    int count = 0;

    const CellPosition* begin() const { return cells.data(); }
    const CellPosition* end() const { return cells.data() + count; }
    bool contains(CellPosition cell) const;
};

// The cells a paint of one cell reaches as the modes stand: the cell, with H its image across the
// picture's vertical middle (x to W - 1 - x), with V across its horizontal middle (y to H - 1 - y),
// with both the four of them. A cell on the axis of an odd side is its own image and comes once.
MirrorImages mirrorImages(CellPosition cell);
// Gives a cell and its mirror images the current colour and draws them; whether any changed.
bool paintWithMirrorImages(CellPosition cell);
