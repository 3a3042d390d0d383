// SPDX-License-Identifier: MIT
// Benchmarks of the flood fill on a winding 100 × 100 area: the plain sweeping method, the
// project's fill, a breadth-first fill as the floor, and the project's fill with drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "editor/flood_fill.h"
#include "editor/sweeping_fill.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "state/editor_state.h"

namespace {

// A corridor of colour 1 in walls of colour 0, running down the even columns and joined at
// alternate ends. Filled from the bottom of the last column, every step up a climbing run and
// every step to the left waits for another sweep: about 2600 sweeps for the plain method.
Picture serpentine() {
    Picture picture;
    allocatePicture(picture, 100, 100);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) {
            bool open = x % 2 == 0 || y == ((x / 2) % 2 == 0 ? 99 : 0);
            picture.at(x, y) = open ? 1 : 0;
        }
    return picture;
}

constexpr int startX = 98, startY = 99;

// The plain method from the fill's tests, writing the colour into the cells it draws.
void sweepingFill(Picture& picture, int x, int y, int colour) {
    for (CellPosition cell : sweepingFillOrder(picture, x, y))
        picture.at(cell.x, cell.y) = static_cast<std::int16_t>(colour);
}

// A plain breadth-first fill of the same area, in no particular order.
void breadthFirstFill(Picture& picture, int x, int y, int colour) {
    const std::int16_t target = picture.at(x, y);
    std::vector<CellPosition> queue{{x, y}};
    picture.at(x, y) = static_cast<std::int16_t>(colour);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        CellPosition cell = queue[head];
        const CellPosition neighbours[] = {
            {cell.x - 1, cell.y}, {cell.x, cell.y - 1}, {cell.x, cell.y + 1}, {cell.x + 1, cell.y}};
        for (CellPosition next : neighbours) {
            if (next.x < 0 || next.x >= picture.width || next.y < 0 || next.y >= picture.height) continue;
            if (picture.at(next.x, next.y) != target) continue;
            picture.at(next.x, next.y) = static_cast<std::int16_t>(colour);
            queue.push_back(next);
        }
    }
}

// The project's order, written into the picture without drawing.
void orderedFill(Picture& picture, int x, int y, int colour) {
    for (CellPosition cell : floodFillOrder(picture, x, y))
        picture.at(cell.x, cell.y) = static_cast<std::int16_t>(colour);
}

// Each run fills the area with the other of two colours, so it keeps its shape from run to run.
template <void (*fill)(Picture&, int, int, int)>
void fillSerpentine(benchmark::State& run) {
    Picture picture = serpentine();
    int colour = 2;
    for (auto _ : run) {
        fill(picture, startX, startY, colour);
        colour = 3 - colour;
        benchmark::DoNotOptimize(picture.cells.data());
        benchmark::ClobberMemory();
    }
}

void sweepingMethod(benchmark::State& run) { fillSerpentine<sweepingFill>(run); }
void projectFill(benchmark::State& run) { fillSerpentine<orderedFill>(run); }
void breadthFirst(benchmark::State& run) { fillSerpentine<breadthFirstFill>(run); }

// floodFill itself on the headless screen, drawing every cell at cell size 1.
void projectFillDrawn(benchmark::State& run) {
    headless::reset();
    setGraphicsMode();
    state = EditorState{};
    state.work.picture = serpentine();
    state.screen.cellSize = 1;
    state.screen.canvasOriginX = 40;
    state.screen.canvasOriginY = 48;
    state.paint.currentColour = 2;
    for (auto _ : run) {
        floodFill(startX, startY);
        state.paint.currentColour = 3 - state.paint.currentColour;
        benchmark::DoNotOptimize(screenMemory().data());
    }
}

}  // namespace

BENCHMARK(sweepingMethod)->Unit(benchmark::kMicrosecond);
BENCHMARK(projectFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(breadthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(projectFillDrawn)->Unit(benchmark::kMicrosecond);
