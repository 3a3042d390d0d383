// SPDX-License-Identifier: MIT
// How the fill of a whole picture and the soften filter grow with the picture's size, each on
// the editor screen with every changed cell drawn, as the user sees them.
#include <benchmark/benchmark.h>

#include "app/picture_commands.h"
#include "bench_support.h"
#include "editor/flood_fill.h"

namespace {

int blank(int, int) { return 0; }

// One area covering the whole picture, filled from its middle with each of two colours in turn.
void fillWholePicture(benchmark::State& run) {
    int side = static_cast<int>(run.range(0));
    prepareBenchPicture(side, blank);
    state.paint.currentColour = 1;
    for (auto _ : run) {
        floodFill(side / 2, side / 2);
        state.paint.currentColour = 3 - state.paint.currentColour;
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * side * side);
}
BENCHMARK(fillWholePicture)->ArgName("side")->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Softening by 50 % a picture of varied colours, started afresh each time.
void softenByHalf(benchmark::State& run) {
    int side = static_cast<int>(run.range(0));
    prepareBenchPicture(side, variedColour);
    Picture original = state.work.picture;
    for (auto _ : run) {
        run.PauseTiming();
        state.work.picture = original;
        run.ResumeTiming();
        softenPictureBy(0.5f);
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * side * side);
}
BENCHMARK(softenByHalf)->ArgName("side")->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
