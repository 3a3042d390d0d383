#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Executions a second of each fuzz target, from its seed corpus, for one or more builds side by
# side. Usage: fuzz_speed.sh [seconds] [folder of fuzz_* programs ...]
# The folders default to build-fuzz/fuzz (tools/run-checks.sh makes it). Each target runs alone
# for the given seconds (10 by default) on a copy of the seeds of the source tree its build was
# made from, with the same random seed, so the builds meet the same inputs as far as their seeds
# and coverage let them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=("$here/build-fuzz/fuzz")

# The source tree a build was made from, whose seeds its targets start from; this one's when the
# build does not say.
source_of() {
    local source
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/../CMakeCache.txt" 2>/dev/null || true)
    echo "${source:-$here}"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '%-14s' target
for folder in "${folders[@]}"; do printf ' %14s' "$(basename "$(source_of "$folder")")"; done
printf '\n'
for source in "$here"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    printf '%-14s' "$name"
    for folder in "${folders[@]}"; do
        program="$folder/fuzz_$name"
        if [ ! -x "$program" ]; then
            printf ' %14s' "-"
            continue
        fi
        rm -rf "$scratch/seeds"
        mkdir -p "$scratch/seeds"
        cp "$(source_of "$folder")/fuzz/corpus/$name"/* "$scratch/seeds/" 2>/dev/null || true
        speed=$("$program" -seed=1 -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/" \
            "$scratch/seeds" 2>&1 | awk '/stat::average_exec_per_sec/ { print $2 }')
        printf ' %14s' "${speed:-failed}"
    done
    printf '\n'
done
