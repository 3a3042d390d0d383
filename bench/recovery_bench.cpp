// SPDX-License-Identifier: MIT
// Benchmarks of the recovery file for a 100 × 100 picture: making its bytes, and one whole
// write as the editor makes it (bytes, temporary file, flush to the disk, rename), in a state
// folder on the disk the benchmark runs from.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/recovery.h"
#include "editor/undo.h"
#include "files/recovery_file.h"
#include "platform/headless/headless.h"
#include "platform/session.h"
#include "state/editor_state.h"

namespace {

RecoveryContents largestWork() {
    RecoveryContents contents;
    contents.writer = thisProcess();
    contents.folder = std::filesystem::current_path().string();
    contents.fileName = "hus     ";
    contents.width = contents.height = 100;
    for (int i = 0; i < 100 * 100; ++i) contents.cells.push_back(static_cast<std::uint8_t>(i * 7));
    return contents;
}

void BM_RecoveryBytes100(benchmark::State& s) {
    RecoveryContents contents = largestWork();
    for (auto _ : s) benchmark::DoNotOptimize(recoveryFileBytes(contents));
}
BENCHMARK(BM_RecoveryBytes100);

// What each write would cost more if it read the process's identity anew instead of once.
void BM_ThisProcess(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(thisProcess());
}
BENCHMARK(BM_ThisProcess)->Unit(benchmark::kMicrosecond);

void BM_RecoveryWrite100(benchmark::State& s) {
    std::filesystem::path folder = std::filesystem::current_path() / "recovery-bench-state";
    headless::reset();
    headless::setStateFolder(folder.string());
    state = EditorState{};
    allocatePicture(state.work.picture, 100, 100);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) state.work.picture.at(x, y) = static_cast<std::int16_t>((x * 7 + y) % 256);
    state.work.fileName = "hus     ";
    startRecovery();
    noteWorkRestored();  // unsaved work, so that there is something to write
    for (auto _ : s) writeRecoveryNow();
    discardRecovery();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecoveryWrite100)->Unit(benchmark::kMicrosecond);

}  // namespace
