#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The slower checks after the normal tests: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/), then every fuzz target for a bounded time from its
# seed corpus (build-fuzz/, clang). Fails when a test fails, a sanitizer reports or a fuzzer finds
# a crash. VORPEL_FUZZ_SECONDS sets each fuzzer's time (30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${VORPEL_FUZZ_SECONDS:-30}

echo "== The tests under AddressSanitizer and UndefinedBehaviorSanitizer"
if [ ! -f build-sanitize/CMakeCache.txt ]; then
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_WERROR=ON -DVORPEL_SANITIZE=ON \
        -DVORPEL_BENCHMARKS=OFF
fi
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== The fuzz targets, ${fuzz_seconds} s each"
clang=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$clang" ]; then
    echo "run-checks: clang++ is needed for the fuzz targets (Debian: clang-14 libclang-rt-14-dev)" >&2
    exit 1
fi
if [ ! -f build-fuzz/CMakeCache.txt ]; then
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" -DVORPEL_FUZZ=ON \
        -DBUILD_TESTING=OFF -DVORPEL_BENCHMARKS=OFF
fi
cmake --build build-fuzz -j "$jobs" --target fuzz_targets

# The full examples the build made, added to a target's tiny seeds.
data=build-fuzz/share/vorpel
seed_examples() {
    case $1 in
        icon_sheet) echo "$data/array.bar" ;;
        splash) echo "$data/vorpel.bsv" ;;
        bsv_preview | open_bsv) echo "$data"/samples/*.BSV ;;
        open_bin) echo "$data"/samples/*.BIN ;;
        palette) echo "$data"/samples/*.PAL "$data/vorpel.PAL" ;;
        png_reader | open_png) echo tests/golden/*.png ;;
    esac
}

# Runs one target; new inputs go to its corpus in build-fuzz, a crash to build-fuzz/artifacts.
run_target() {
    local target=$1 seeds=build-fuzz/seeds/$1
    rm -rf "$seeds"
    mkdir -p "$seeds" "build-fuzz/corpus/$target" build-fuzz/artifacts
    cp fuzz/corpus/"$target"/* "$seeds"/
    # shellcheck disable=SC2046
    cp $(seed_examples "$target") "$seeds"/ 2>/dev/null || true
    local status=0
    build-fuzz/fuzz/"fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/artifacts/$target-" \
        "build-fuzz/corpus/$target" "$seeds" >"build-fuzz/$target.log" 2>&1 || status=$?
    echo "$status" >"build-fuzz/$target.status"
}

targets=()
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%_fuzz}")
done

# As many fuzzers at a time as there are processors, each on one.
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    rm -f "build-fuzz/$target.status"
    run_target "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
    if [ "$(cat "build-fuzz/$target.status" 2>/dev/null)" = 0 ]; then
        echo "fuzz_$target: $(grep -m1 'stat::number_of_executed_units' "build-fuzz/$target.log" | awk '{print $2}') runs, no crash"
    else
        failed+=("$target")
        echo "fuzz_$target FAILED; the end of build-fuzz/$target.log:" >&2
        tail -n 40 "build-fuzz/$target.log" >&2
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "run-checks: fuzz targets failed: ${failed[*]} (crashing inputs in build-fuzz/artifacts/)" >&2
    exit 1
fi
echo "== All checks passed"
