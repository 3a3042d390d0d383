// SPDX-License-Identifier: MIT
// The cost of one present's colour work: widening the registers, converting the frame's indices
// to true colour, and drawing the pointer over the copy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/sdl_mapping.h"

namespace {

constexpr FrameRect wholeFrame{0, 0, screenWidth, screenHeight};

// Made before each timed loop, so filling the three buffers is not measured.
struct PresentInput {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(screenWidth * screenHeight);
    std::vector<std::uint8_t> registers = std::vector<std::uint8_t>(768);
    std::vector<std::uint32_t> texture = std::vector<std::uint32_t>(screenWidth * screenHeight);

    PresentInput() {
        // The cast keeps the sum modulo 256: cell 37 gives 259, stored as 3. The i / 320 term adds
        // one more every 320 cells.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
        // Values stay within 0 to 63, so entry 64 starts again at 0.
        for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = static_cast<std::uint8_t>(i % 64);
    }
};

void colourTable(benchmark::State& run) {
    PresentInput input;
    for (auto _ : run) {
        ColourTable table = colourTableFor(input.registers.data());
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(colourTable);

// The table is built once ahead of the loop, leaving only the conversion of indices in the timing.
void frameConversion(benchmark::State& run) {
    PresentInput input;
    ColourTable table = colourTableFor(input.registers.data());
    for (auto _ : run) {
        convertFrameRect(input.pixels.data(), table, input.texture.data(), screenWidth, 1, wholeFrame);
        benchmark::DoNotOptimize(input.texture.data());
        // Makes the compiler treat the texture's contents as read, so the writes of each pass
        // cannot be dropped.
        benchmark::ClobberMemory();
    }
    // Counts pixels as items, so the reported rate is pixels a second.
    run.SetItemsProcessed(run.iterations() * screenWidth * screenHeight);
}
BENCHMARK(frameConversion);

// Everything a present does before handing the texture to the renderer.
void wholePresentConversion(benchmark::State& run) {
    PresentInput input;
    int step = 0;
    for (auto _ : run) {
        // Unlike in frameConversion, the table is made anew each pass, so its cost is included.
        convertFrameRect(input.pixels.data(), colourTableFor(input.registers.data()), input.texture.data(), screenWidth,
                         1, wholeFrame);
        // The pointer moves diagonally, each coordinate wrapping by itself: step 200 draws at
        // (200, 0), step 320 at (0, 120).
        drawArrowPointer(input.texture.data(), screenWidth, step % 320, step % 200);
        ++step;
        benchmark::DoNotOptimize(input.texture.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(wholePresentConversion);

}  // namespace
