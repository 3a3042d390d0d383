// Benchmark of the soften filter on the largest picture, with the tiled preview off and on (on,
// every redrawn cell renews the copy beside the preview).
#include <benchmark/benchmark.h>

#include "app/editor_state.h"
#include "app/start_up.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "ops/soften.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/text.h"

namespace {

// A 100 × 100 picture of varied colours on the editor screen with the default palette.
void prepareLargestPicture(bool tiling) {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    state = EditorState{};
    headless::run([tiling] {
        initialiseState();
        setGraphicsMode();
        loadPalette("");
        loadFont();
        allocatePicture(state.picture, 100, 100);
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) state.picture.at(x, y) = static_cast<std::int16_t>((x * 7 + y * 13) % 256);
        computeTileCounts();
        buildEditorScreen();
        if (tiling) switchTiling();
    });
}

void softenLargestPicture(benchmark::State& run) {
    prepareLargestPicture(run.range(0) != 0);
    Picture original = state.picture;
    for (auto _ : run) {
        run.PauseTiming();
        state.picture = original;
        run.ResumeTiming();
        softenPictureBy(0.5f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(softenLargestPicture)->ArgName("tiling")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
