// SPDX-License-Identifier: MIT
// How long a rebuild of the whole editor screen takes, for small and large pictures, tiled or not.
#include <benchmark/benchmark.h>

#include "app/start_up.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace {

// Args: the picture's side, and 1 for tiling on.
void buildEditorScreenBench(benchmark::State& bench) {
    int side = static_cast<int>(bench.range(0));
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    // Every text polls the keyboard, which moves the virtual clock; with no script the run would
    // otherwise count as stuck after a few hundred rebuilds.
    headless::setDryAfter(1e12);
    state = EditorState{};
    auto outcome = headless::run([&] {
        initialiseState();
        checkMouseDriver();
        setGraphicsMode();
        loadPalette("");
        loadFont();
        allocatePicture(state.work.picture, side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                state.work.picture.at(x, y) = static_cast<std::int16_t>((x * 7 + y * 3) % 256);
        computeTileCounts();
        state.screen.tilingOn = bench.range(1) != 0 ? 'T' : 'F';
        for (auto _ : bench) buildEditorScreen();
    });
    if (outcome.ending != headless::Ending::returned) bench.SkipWithError("the editor did not start");
}

}  // namespace

BENCHMARK(buildEditorScreenBench)
    ->ArgNames({"side", "tiled"})
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({1, 1})
    ->Args({20, 1});
