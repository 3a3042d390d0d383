#!/bin/bash
# SPDX-License-Identifier: MIT
# The time from a move with the button held, after the button was held still, to the newly
# painted cell (the input probe's "held" figure), for a plain SDL program that shows each held move
# at once, for this build and for any earlier ones given: rounds that take turns, in one run, with
# the median, the 90th percentile and the maximum over all rounds.
# Usage: held_move.sh [build folder] [moves per round] [rounds] [earlier build folder...]
# The button is held still for STILL seconds (0.5 unless set in the environment) before each move,
# with the editor's tool TOOL (0, the pencil, unless set; 4 drags a filled rectangle, at most 19
# moves). An earlier build folder needs vorpel and share/vorpel. Without a display it runs itself
# under Xvfb. Needs the input probe (libxtst-dev).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
moves=${2:-40}
rounds=${3:-3}
shift $(($# < 3 ? $# : 3))
earlier=()
for folder in "$@"; do earlier+=("$(realpath "$folder")"); done

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$moves" "$rounds" "${earlier[@]}"
fi

probe=$build/bench/window/vorpel-input-probe
programs=("$build/bench/window/vorpel-window-floor")
titles=(Floor)
names=("a plain SDL program")
for i in "${!earlier[@]}"; do
    programs+=("${earlier[i]}/vorpel")
    titles+=(Vorpel)
    names+=("earlier build $((i + 1))")
done
programs+=("$build/vorpel")
titles+=(Vorpel)
names+=("this build")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME=$scratch/state SDL_AUDIODRIVER=dummy

for round in $(seq "$rounds"); do
    for i in "${!programs[@]}"; do
        folder=$(mktemp -d "$scratch/run.XXXXXX")
        (cd "$folder" && exec "${programs[i]}" >/dev/null 2>&1) &
        program=$!
        # The editor's splash ends by itself within 3 seconds.
        if [ "${titles[i]}" = Vorpel ]; then sleep 4; else sleep 1; fi
        echo -n "round $round, ${names[i]}: "
        PROBE_TIMES=$scratch/times$i "$probe" "${titles[i]}" held "$moves" "${STILL:-0.5}" "${TOOL:-0}"
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    done
done

echo "== All rounds: from a move with the button held to the painted cell"
for i in "${!programs[@]}"; do
    sort -n "$scratch/times$i" | awk -v name="${names[i]}" '{ t[NR] = $1 } END {
        printf "%s: %d moves, median %.2f ms, p90 %.2f ms, max %.2f ms\n", name, NR, t[int((NR + 1) / 2)],
            t[int(NR * 9 / 10)], t[NR] }'
done
