// SPDX-License-Identifier: MIT
// Benchmarks of drawing with the small tiled preview on: one cell, and a full repaint, by picture
// size. A 1 × 1 picture is the worst case: every drawn cell lays 100 × 100 copies.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

void drawCellTiled(benchmark::State& run) {
    int side = static_cast<int>(run.range(0));
    prepareBenchPicture(side, variedColour, true);
    int colour = 0;
    for (auto _ : run) {
        drawCell(side - 1, side - 1, colour);
        colour = (colour + 1) & 0xFF;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawCellTiled)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void drawAllCellsTiled(benchmark::State& run) {
    prepareBenchPicture(static_cast<int>(run.range(0)), variedColour, true);
    for (auto _ : run) {
        drawAllCells();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawAllCellsTiled)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
