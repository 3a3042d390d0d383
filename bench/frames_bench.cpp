// SPDX-License-Identifier: MIT
// The costs the numbered frames bring: the canvas drawn with the onion skin on and off, a frame of
// playback placed in the preview, and the BIN open's listing of a folder of many files with its
// PNG files beside the BIN files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench_support.h"
#include "core/picture_formats.h"
#include "editor/onion_skin.h"
#include "platform/folder.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder made current for a benchmark, removed after it.
struct ScratchFolder {
    fs::path path, before = fs::current_path();
    explicit ScratchFolder(const std::string& name) : path(fs::temp_directory_path() / ("vorpel-bench-" + name)) {
        fs::remove_all(path);
        fs::create_directories(path);
        fs::current_path(path);
    }
    ~ScratchFolder() {
        fs::current_path(before);
        fs::remove_all(path);
    }
};

void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every other cell painted, in varied colours, a cell further on for a shift of 1.
int everyOtherCell(int x, int y, int shift = 0) { return (x + y + shift) % 2 ? 1 + (x * 7 + y * 13) % 200 : 0; }

// A frame of side × side cells of that pattern.
void writeFrame(const std::string& name, int side, int shift) {
    PictureCells cells = blankPicture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            cells.cells[static_cast<std::size_t>(y) * side + x] =
                static_cast<std::uint8_t>(everyOtherCell(x, y, shift));
    writeBytes(name, binFileBytes(defaultPalette, cells));
}

// Args: the picture's side, and 1 for the onion skin on. The work is the second frame of two,
// half its cells empty where the first frame's are painted.
void canvasWithOnionSkin(benchmark::State& bench) {
    int side = static_cast<int>(bench.range(0));
    ScratchFolder folder("onion");
    writeFrame("walk1.BIN", side, 1);
    prepareBenchPicture(side, [](int x, int y) { return everyOtherCell(x, y); });
    headless::setDryAfter(1e12);  // every text polls, and the benchmark has no script
    headless::run([&] {
        state.work.file = "walk2.BIN";
        state.modes.onionSkin = bench.range(1) != 0;
        buildEditorScreen();
        for (auto _ : bench) redrawCanvas();
    });
    if (state.modes.onionSkin && state.frames.onionFrame.width != side) bench.SkipWithError("no frame read");
}

// The onion's frame read again, as each rebuild of the screen does: the folder listed, the frame
// before the work's found and read. Arg: the files of other names in the folder.
void onionFrameRenewed(benchmark::State& bench) {
    ScratchFolder folder("renew");
    writeFrame("walk1.BIN", 100, 1);
    writeFrame("walk2.BIN", 100, 0);
    for (int i = 0; i < bench.range(0); ++i) writeBytes("other" + std::to_string(i) + ".BIN", {});
    state = EditorState{};
    state.work.file = "walk2.BIN";
    state.modes.onionSkin = true;
    for (auto _ : bench) renewOnionFrame();
    if (state.frames.onionFrame.width != 100) bench.SkipWithError("no frame read");
}

// Arg: the kinds listed, 1 for BIN alone, 2 for BIN and PNG. The folder holds 4,000 BIN and
// 4,000 PNG files among 2,000 of other kinds.
void binOpenListing(benchmark::State& bench) {
    ScratchFolder folder("listing");
    for (int i = 0; i < 4000; ++i) {
        writeBytes("bin" + std::to_string(i) + ".BIN", {});
        writeBytes("png" + std::to_string(i) + ".png", {});
        if (i % 2 == 0) writeBytes("note" + std::to_string(i) + ".txt", {});
    }
    constexpr std::string_view kinds[] = {"BIN", "PNG"};
    std::size_t listed = 0;
    for (auto _ : bench) listed = listFolder(std::span(kinds, static_cast<std::size_t>(bench.range(0)))).names.size();
    bench.counters["listed"] = static_cast<double>(listed);
}

}  // namespace

BENCHMARK(canvasWithOnionSkin)
    ->ArgNames({"side", "onion"})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({100, 0})
    ->Args({100, 1});
BENCHMARK(onionFrameRenewed)->ArgNames({"others"})->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(binOpenListing)->ArgNames({"kinds"})->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
