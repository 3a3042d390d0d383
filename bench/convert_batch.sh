#!/bin/bash
# SPDX-License-Identifier: MIT
# The converter on a batch of pictures: from-png of COUNT true-colour PNGs of 100 x 100 in one
# process, beside to-png of as many BIN pictures in one process, and, for comparison, from-png
# started once a picture as a shell loop. Give an older vorpel-convert as the second program to
# measure it on the same pictures in the same run.
# Usage: convert_batch.sh [COUNT] [vorpel-convert] [older vorpel-convert]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
count=${1:-1000}
program=$(realpath "${2:-$here/../build/vorpel-convert}")
older=${3:+$(realpath "$3")}
maker=$(dirname "$program")/bench/convert/vorpel-bench-pictures
[ -x "$maker" ] || maker=$here/../build/bench/convert/vorpel-bench-pictures

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/in"
"$maker" "$scratch/in" "$count"
cd "$scratch"

# Wall and processor seconds a command takes ("wall cpu"), its output dropped. Every output is
# flushed to the disk before it takes its name, so the wall time depends much on the disk.
seconds() {
    local TIMEFORMAT='%R %U %S' times
    times=$( { time "$@" >/dev/null 2>&1; } 2>&1)
    awk '{ printf "%.2f %.2f", $1, $2 + $3 }' <<<"$times"
}

# One from-png a picture, as a converter without batches needs.
one_by_one() {
    local tool=$1 png
    for png in in/*.png; do "$tool" from-png "$png" "out/$(basename "$png" .png).BIN" --force; done
}

# Prints one line of figures: wall and processor seconds, and their ratios to a reference.
report() {
    local what=$1 times=$2 reference=${3:-}
    if [ -n "$reference" ]; then
        awk -v w="$what" -v t="$times" -v r="$reference" 'BEGIN { split(t, a, " "); split(r, b, " ");
            printf "%-50s wall %6.2f s (%.2f x to-png), cpu %6.2f s (%.2f x to-png)\n", w, a[1], a[1] / b[1], a[2], a[2] / b[2] }'
    else
        awk -v w="$what" -v t="$times" 'BEGIN { split(t, a, " "); printf "%-50s wall %6.2f s, cpu %6.2f s\n", w, a[1], a[2] }'
    fi
}

batch_figures() {
    local tool=$1 label=$2 to from
    rm -rf out && mkdir out
    to=$(seconds "$tool" to-png in/*.BIN -o out --force)
    rm -rf out && mkdir out
    from=$(seconds "$tool" from-png in/*.png --to bin -o out --force)
    report "$label: to-png of $count BIN, one process" "$to"
    report "$label: from-png of $count PNG, one process" "$from" "$to"
}

loop_figure() {
    local tool=$1 label=$2
    rm -rf out && mkdir out
    report "$label: from-png of $count PNG, one process each" "$(seconds one_by_one "$tool")"
}

# An older converter takes one PNG a process; its to-png is the reference for that.
if [ -n "$older" ]; then
    rm -rf out && mkdir out
    reference=$(seconds "$older" to-png in/*.BIN -o out --force)
    report "before: to-png of $count BIN, one process" "$reference"
    rm -rf out && mkdir out
    report "before: from-png of $count PNG, one process each" "$(seconds one_by_one "$older")" "$reference"
fi
batch_figures "$program" after
loop_figure "$program" after
