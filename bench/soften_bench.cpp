// SPDX-License-Identifier: MIT
// Benchmark of the soften filter on the largest picture, with the tiled preview off and on (on,
// every redrawn cell renews the copy beside the preview).
#include <benchmark/benchmark.h>

#include "app/picture_commands.h"
#include "bench_support.h"

namespace {

void softenLargestPicture(benchmark::State& run) {
    prepareBenchPicture(100, variedColour, run.range(0) != 0);
    Picture original = state.work.picture;
    for (auto _ : run) {
        run.PauseTiming();
        state.work.picture = original;
        run.ResumeTiming();
        softenPictureBy(0.5f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(softenLargestPicture)->ArgName("tiling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
