#!/bin/bash
# SPDX-License-Identifier: MIT
# The converter writing a batch into a folder that holds many files: from-png of COUNT PNGs into
# an empty folder and into one of FILLER other files, each run timed by farm-bench beside the same
# run of an older vorpel-convert (or, without one, the full folder beside the empty one), and the
# folder reads (getdents64 calls) each makes, counted by strace.
# Usage: convert_folder.sh [COUNT] [FILLER] [vorpel-convert] [older vorpel-convert]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
count=${1:-1000}
filler=${2:-20000}
program=$(realpath "${3:-$here/../build/vorpel-convert}")
older=${4:+$(realpath "$4")}
maker=$(dirname "$program")/bench/convert/vorpel-bench-pictures
[ -x "$maker" ] || maker=$here/../build/bench/convert/vorpel-bench-pictures

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/in" "$scratch/empty" "$scratch/full"
"$maker" "$scratch/in" "$count"
rm -f "$scratch"/in/*.BIN
(cd "$scratch/full" && seq -f 'other%05g.dat' 1 "$filler" | xargs touch)
cd "$scratch"

# One run into a folder: the outputs of the run before are removed first, so that every run
# finds the folder as it was (empty, or holding only the other files).
run_into() {
    local tool=$1 folder=$2
    echo "find $folder -name '*.BIN' -delete && exec $tool from-png in/*.png --to bin -o $folder/ >/dev/null"
}

figures() {
    local what=$1 a=$2 b=$3
    echo "== $what"
    farm-bench -n 5 --timeout 600 --vs "sh -c \"$b\"" -- sh -c "$a"
}

# The folder reads one run makes.
folder_reads() {
    local tool=$1 folder=$2
    find "$folder" -name '*.BIN' -delete
    strace -f -c -e trace=getdents64 -o reads.txt "$tool" from-png in/*.png --to bin -o "$folder/" >/dev/null
    awk '/getdents64/ { print $4 }' reads.txt
}

if [ -n "$older" ]; then
    figures "into an empty folder: this build (A) beside the older one (B)" \
        "$(run_into "$program" empty)" "$(run_into "$older" empty)"
    figures "into a folder of $filler files: this build (A) beside the older one (B)" \
        "$(run_into "$program" full)" "$(run_into "$older" full)"
fi
figures "this build: into a folder of $filler files (A) beside an empty folder (B)" \
    "$(run_into "$program" full)" "$(run_into "$program" empty)"
if command -v strace >/dev/null; then
    echo "== getdents64 calls of one run of $count files"
    echo "this build: empty folder $(folder_reads "$program" empty), full folder $(folder_reads "$program" full)"
    [ -n "$older" ] &&
        echo "older build: empty folder $(folder_reads "$older" empty), full folder $(folder_reads "$older" full)"
fi
exit 0
