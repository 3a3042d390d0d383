// How the fill of a whole picture and the soften filter grow with the picture's size, each on
// the editor screen with every changed cell drawn, as the user sees them.
#include <benchmark/benchmark.h>

#include "app/editor_state.h"
#include "app/start_up.h"
#include "editor/flood_fill.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "ops/soften.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/text.h"

namespace {

int blank(int, int) { return 0; }
int varied(int x, int y) { return (x * 7 + y * 13) % 256; }

// The editor screen for a side × side picture whose cells come from the pattern.
void prepareEditor(int side, int (*pattern)(int, int)) {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    state = EditorState{};
    headless::run([&] {
        initialiseState();
        setGraphicsMode();
        loadPalette("");
        loadFont();
        allocatePicture(state.picture, side, side);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) state.picture.at(x, y) = static_cast<std::int16_t>(pattern(x, y));
        computeTileCounts();
        buildEditorScreen();
    });
}

// One area covering the whole picture, filled from its middle with each of two colours in turn.
void fillWholePicture(benchmark::State& run) {
    int side = static_cast<int>(run.range(0));
    prepareEditor(side, blank);
    state.currentColour = 1;
    for (auto _ : run) {
        floodFill(side / 2, side / 2);
        state.currentColour = 3 - state.currentColour;
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * side * side);
}
BENCHMARK(fillWholePicture)->ArgName("side")->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Softening by 50 % a picture of varied colours, started afresh each time.
void softenByHalf(benchmark::State& run) {
    int side = static_cast<int>(run.range(0));
    prepareEditor(side, varied);
    Picture original = state.picture;
    for (auto _ : run) {
        run.PauseTiming();
        state.picture = original;
        run.ResumeTiming();
        softenPictureBy(0.5f);
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * side * side);
}
BENCHMARK(softenByHalf)->ArgName("side")->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
