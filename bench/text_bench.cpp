// SPDX-License-Identifier: MIT
// Benchmark of the text renderer: one line of 40 characters, plain and with its shadow.
#include <benchmark/benchmark.h>

#include "app/start_up.h"
#include "core/codepage.h"
#include "files/palette.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "state/editor_state.h"

namespace {

constexpr auto fortyCharacters = cp865("Hvad skal BSV-filen hedde? Størrelse 42!");
static_assert(fortyCharacters.size == 40);

void drawLineOfText(benchmark::State& run) {
    headless::reset();
    headless::setDataFolder(VORPEL_TEST_DATA_DIR);
    // A clock that stands still never lets the empty script count as run dry.
    headless::setPollStep(0);
    state = EditorState{};
    int shadow = static_cast<int>(run.range(0));
    headless::run([&] {
        initialiseState();
        setGraphicsMode();
        loadPalette("");
        loadFont();
        const std::string line = fortyCharacters;
        for (auto _ : run) {
            drawText(line, -1, 80, 33, 1, shadow, 0);
            benchmark::ClobberMemory();
        }
    });
}
BENCHMARK(drawLineOfText)->ArgName("shadow")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
