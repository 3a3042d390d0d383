// SPDX-License-Identifier: MIT
// The fill's method written down plainly, kept beside the tests as the reference for the order
// in which the project's fill draws its cells; the benchmarks measure it too.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/flood_fill.h"
#include "state/editor_state.h"

// The fill as the method reads when written down plainly: a mark grid (1 candidate, 2 pending),
// a pending count in single precision, and full sweeps over the grid, column by column, until
// nothing is pending. Records the cells in the order they are drawn; the reference for the order.
inline std::vector<CellPosition> sweepingFillOrder(const Picture& picture, int x, int y) {
    const int w = picture.width, h = picture.height;
    auto inside = [&](int cx, int cy) { return !(cx < 0 || cx > w - 1 || cy < 0 || cy > h - 1); };
    std::vector<std::int16_t> markGrid(static_cast<std::size_t>(w) * h, 0);
    auto mark = [&](int cx, int cy) -> std::int16_t& { return markGrid[cy * w + cx]; };

    for (int cx = 0; cx < w; ++cx)
        for (int cy = 0; cy < h; ++cy)
            if (picture.at(cx, cy) == picture.at(x, y)) mark(cx, cy) = 1;
    float pendingCount = 1;
    mark(x, y) = 2;

    std::vector<CellPosition> drawn;
    for (;;) {
        for (int cx = 0; cx < w; ++cx) {
            for (int cy = 0; cy < h; ++cy) {
                if (mark(cx, cy) != 2) continue;
                drawn.push_back({cx, cy});
                mark(cx, cy) = 0;
                pendingCount = pendingCount - 1;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        if (dx != 0 && dy != 0) continue;
                        if (inside(cx + dx, cy + dy) && mark(cx + dx, cy + dy) == 1) {
                            mark(cx + dx, cy + dy) = 2;
                            pendingCount = pendingCount + 1;
                        }
                    }
            }
        }
        if (pendingCount < 1) break;
    }
    return drawn;
}
