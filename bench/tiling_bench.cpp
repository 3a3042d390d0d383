// Benchmarks of drawing with the small tiled preview on: one cell, and a full repaint, by picture
// size. A 1 × 1 picture is the worst case: every drawn cell lays 100 × 100 copies.
#include <benchmark/benchmark.h>

#include "app/editor_state.h"
#include "app/start_up.h"
#include "editor/screen.h"
#include "editor/tiling.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/text.h"

namespace {

// The editor screen for a side × side picture with tiling switched on.
void prepareTiledEditor(int side) {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    state = EditorState{};
    headless::run([side] {
        initialiseState();
        setGraphicsMode();
        loadPalette("");
        loadFont();
        allocatePicture(state.picture, side, side);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) state.picture.at(x, y) = static_cast<std::int16_t>((x * 7 + y * 13) % 256);
        computeTileCounts();
        buildEditorScreen();
        switchTiling();
    });
}

void drawCellTiled(benchmark::State& run) {
    int side = static_cast<int>(run.range(0));
    prepareTiledEditor(side);
    int colour = 0;
    for (auto _ : run) {
        drawCell(side - 1, side - 1, colour);
        colour = (colour + 1) & 0xFF;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawCellTiled)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void drawAllCellsTiled(benchmark::State& run) {
    prepareTiledEditor(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        drawAllCells();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawAllCellsTiled)->Arg(1)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
