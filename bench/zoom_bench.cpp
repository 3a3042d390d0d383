// SPDX-License-Identifier: MIT
// How long a step of the zoomed view takes to draw: the canvas's 30 × 30 cells of a 100 × 100
// picture and the outline over the 1:1 preview, with the grid's lines and without, beside the
// rebuild of the whole screen it spares.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "editor/zoom.h"

namespace {

// Args: 1 for the grid on.
void scrollZoomedView(benchmark::State& bench) {
    prepareBenchPicture(100);
    headless::setDryAfter(1e12);  // the mode marks' letters poll the keyboard
    auto outcome = headless::run([&] {
        state.modes.gridOn = bench.range(0) != 0;
        switchZoom();  // the pointer is off the canvas: the view from (35, 35)
        int step = 1;
        for (auto _ : bench) {
            scrollView(step, 0);
            step = -step;
        }
    });
    if (outcome.ending != headless::Ending::returned || !state.modes.zoomOn)
        bench.SkipWithError("the view did not zoom");
}

}  // namespace

BENCHMARK(scrollZoomedView)->ArgNames({"grid"})->Arg(0)->Arg(1);
