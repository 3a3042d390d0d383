#!/bin/bash
# SPDX-License-Identifier: MIT
# Whether writing the recovery file holds up drawing on a busy disk: the time from a move with
# the button held to the newly painted cell (the input probe's "held" figure), while a loop of
# synced writes keeps the disk busy, with the state folder on that disk and, for comparison, on a
# memory file system (where a synced write costs next to nothing). Each build is measured side by
# side in the same run, the earlier one first when given.
# Usage: recovery_stall.sh [build folder] [moves] [earlier build folder]
# The earlier build folder needs vorpel and share/vorpel. Without a display it runs itself under
# Xvfb. Needs xdotool and the input probe (libxtst-dev).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
moves=${2:-60}
before=${3:+$(realpath "$3")}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$moves" ${before:+"$before"}
fi

probe=$build/bench/window/vorpel-input-probe
builds=("$build")
names=("this build")
if [ -n "$before" ]; then
    builds=("$before" "$build")
    names=("earlier build" "this build")
fi

# The scratch folder is on the disk; the memory one holds only the state folder of the runs
# that keep it off the disk.
scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/vorpel-stall.XXXXXX")
memory=$(mktemp -d /dev/shm/vorpel-stall.XXXXXX)
load=
trap '[ -n "$load" ] && kill "$load" 2>/dev/null; rm -rf "$scratch" "$memory"' EXIT

# Synced writes of 16 MB, one after another, on the disk that holds the scratch folder.
(while :; do dd if=/dev/zero of="$scratch/load" bs=1M count=16 conv=fsync status=none; done) &
load=$!

run() {
    local program=$1 stateHome=$2 folder
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    (cd "$folder" && XDG_STATE_HOME=$stateHome SDL_AUDIODRIVER=dummy exec "$program" >/dev/null 2>&1) &
    editor=$!
    sleep 4
    "$probe" Vorpel held "$moves"
    kill "$editor" 2>/dev/null || true
    wait "$editor" 2>/dev/null || true
}

echo "== From a move with the button held to the painted cell, $moves moves, the disk kept busy"
for i in "${!builds[@]}"; do
    echo -n "${names[i]}, state folder in memory: "
    run "${builds[i]}/vorpel" "$memory/state"
    echo -n "${names[i]}, state folder on the busy disk: "
    run "${builds[i]}/vorpel" "$scratch/state"
done
