// SPDX-License-Identifier: MIT
// The fill tool's flood fill: raster sweeps over the area, drawn cell by cell.
#include "editor/flood_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "editor/screen.h"
#include "platform/mouse.h"
#include "state/editor_state.h"

// The fill draws its area sweep by sweep: each sweep runs column by column, top to bottom, and
// fills the pending cells it meets; a cell reached from a cell before it in that order joins the
// same sweep, a cell reached from one after it waits for the next sweep. The canvas shows that
// order, so it is kept exactly, but a sweep here visits only its pending cells instead of the
// whole grid: a long winding area takes thousands of sweeps.
//
// Cells are numbered column-major, p = x·H + y, which is the sweep's own order. The cells still
// to come in a sweep are the ones pending when it began (a rising list) and those reached during
// it below a filled cell (p + 1) or right of one (p + H); each of the latter two arrives in rising
// order, because the cells that reach them are taken in rising order. The same holds for the cells
// that wait, reached above a filled cell (p − 1) or left of one (p − H): each kind rises, and the
// two are merged into the next sweep's list. No pending count is needed: the sweep ends when its three
// sources are empty, and the fill when no cell waits.

namespace {

// Column-major cell numbers in rising order, taken from the front.
struct RisingQueue {
    std::vector<int> items;
    std::size_t head = 0;

    bool empty() const { return head == items.size(); }
    int front() const { return items[head]; }
    int take() { return items[head++]; }
    void clear() {
        items.clear();
        head = 0;
    }
};

// Takes the smallest cell number at the front of three queues; -1 when all three are empty.
int takeSmallest(RisingQueue& a, RisingQueue& b, RisingQueue& c) {
    RisingQueue* smallest = nullptr;
    for (RisingQueue* queue : {&a, &b, &c})
        if (!queue->empty() && (smallest == nullptr || queue->front() < smallest->front())) smallest = queue;
    return smallest == nullptr ? -1 : smallest->take();
}

// The next sweep's list: the waiting cells of both kinds in rising order.
void mergeWaiting(RisingQueue& sweep, RisingQueue& above, RisingQueue& left) {
    sweep.clear();
    std::merge(above.items.begin(), above.items.end(), left.items.begin(), left.items.end(),
               std::back_inserter(sweep.items));
    above.clear();
    left.clear();
}

}  // namespace

std::vector<CellPosition> floodFillOrder(const Picture& picture, int x, int y) {
    const int w = picture.width, h = picture.height;
    const std::int16_t target = picture.at(x, y);
    // A cell is reached once: from then on it is pending or filled and never taken up again.
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(w) * h, 0);

    RisingQueue sweep, reachedDown, reachedRight, waitingAbove, waitingLeft;
    auto reach = [&](int cx, int cy, RisingQueue& queue) {
        int p = cx * h + cy;
        if (reached[p] || picture.at(cx, cy) != target) return;
        reached[p] = 1;
        queue.items.push_back(p);
    };

    std::vector<CellPosition> order;
    reach(x, y, sweep);
    while (!sweep.empty()) {
        for (int p = takeSmallest(sweep, reachedDown, reachedRight); p >= 0;
             p = takeSmallest(sweep, reachedDown, reachedRight)) {
            int cx = p / h, cy = p % h;
            order.push_back({cx, cy});
            if (cx > 0) reach(cx - 1, cy, waitingLeft);
            if (cy > 0) reach(cx, cy - 1, waitingAbove);
            if (cy < h - 1) reach(cx, cy + 1, reachedDown);
            if (cx < w - 1) reach(cx + 1, cy, reachedRight);
        }
        reachedDown.clear();
        reachedRight.clear();
        mergeWaiting(sweep, waitingAbove, waitingLeft);
    }
    return order;
}

void floodFill(int x, int y) {
    std::vector<CellPosition> order = floodFillOrder(state.work.picture, x, y);
    hidePointer();
    for (CellPosition cell : order) {
        state.work.picture.at(cell.x, cell.y) = static_cast<std::int16_t>(state.paint.currentColour);
        drawCell(cell.x, cell.y, state.paint.currentColour);
    }
    showPointer();
}
