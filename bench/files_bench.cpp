// SPDX-License-Identifier: MIT
// Benchmarks of the file commands: the BSV chooser's keys with a sparse 1 GB file among the
// pictures (time a key, peak memory), and one BSV save with its confirmation.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench_support.h"
#include "files/bsv.h"
#include "files/chooser.h"

namespace fs = std::filesystem;

namespace {

// An empty folder of the benchmark's own, made current; removed when the benchmark ends.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vorpel-bench.XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        fs::current_path(path);
    }
    ~ScratchFolder() {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(path);
    }
};

void writeSmallPicture(const std::string& name) {
    std::string file = {'\xFD', 0, 0, 0, 0, 8, 0, 16, 0, 2, 0, 1, 2, 3, 4};
    std::ofstream(name, std::ios::binary) << file;
}

long peakMemoryMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// End onto the sparse file, the last of the list, keysPerRun times (every key previews it anew),
// then Escape.
void chooserKeysOverSparseFile(benchmark::State& run) {
    constexpr int keysPerRun = 10;
    prepareBenchPicture(20);
    ScratchFolder scratch;
    writeSmallPicture("a.BSV");
    int fd = ::open("big.BSV", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::ftruncate(fd, 1L << 30) != 0) return run.SkipWithError("cannot make the sparse file");
    ::close(fd);
    double seconds = 0;
    for (auto _ : run) {
        for (int i = 0; i < keysPerRun; ++i) {
            headless::wait(0.2);
            headless::pressKey(extendedKey(79));
        }
        headless::wait(0.2);
        headless::pressKey("\x1b");
        auto start = std::chrono::steady_clock::now();
        headless::run([] { choosePictureFile("BSV"); });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    run.counters["ms_per_key"] = 1000 * seconds / (static_cast<double>(run.iterations()) * keysPerRun);
    run.counters["peak_MB"] = static_cast<double>(peakMemoryMegabytes());
}
BENCHMARK(chooserKeysOverSparseFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// One BSV save of a 20 × 20 picture, its PAL beside it, up to the confirmation screen's key.
void saveBsvPicture(benchmark::State& run) {
    prepareBenchPicture(20);
    ScratchFolder scratch;
    for (auto _ : run) {
        headless::wait(0.5);
        headless::pressKey(" ");
        headless::run([] { saveBsv("hus"); });
    }
}
BENCHMARK(saveBsvPicture)->Unit(benchmark::kMillisecond);

}  // namespace
