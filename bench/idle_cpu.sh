#!/bin/bash
# SPDX-License-Identifier: MIT
# The processor time the window program takes while the editor sits idle, as a percentage of
# one core. Usage: idle_cpu.sh [program] [seconds]
# The program defaults to the installed vorpel on the PATH, else the one in build/. It runs in a
# scratch folder holding the data files of its build (or relies on the installed data folder).
# Without a display the measurement runs under Xvfb. With the input probe (PROBE, else the one
# built beside the program) a measurement while the pointer moves over the canvas at 100 moves a
# second follows; then, when xdotool is there, one with a selected area, whose outline flickers.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$(command -v vorpel || echo "$here/../build/vorpel")}
seconds=${2:-10}
program=$(realpath "$program")

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$seconds"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME=$scratch/state  # a recovery file, should the editor leave one
data=$(dirname "$program")/share/vorpel
[ -d "$data" ] && cp -r "$data"/. "$scratch"/
cd "$scratch"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Percentage of one core the process used over the given seconds.
measure() {
    local pid=$1 span=$2 hz before after
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    sleep "$span"
    after=$(ticks "$pid")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$span" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

"$program" >/dev/null 2>&1 &
pid=$!
sleep 5  # the splash lasts up to 3 seconds

echo "idle editor: $(measure "$pid" "$seconds") % of one core"

probe=${PROBE:-$(dirname "$program")/bench/window/vorpel-input-probe}
if [ -x "$probe" ]; then
    "$probe" Vorpel moves "$((seconds + 2))" 100 &
    mover=$!
    sleep 1
    echo "pointer moving over the canvas, 100 moves a second: $(measure "$pid" "$seconds") % of one core"
    wait "$mover"
fi

if command -v xdotool >/dev/null; then
    window=$(xdotool search --sync --name '^Vorpel$' | head -1)
    # Pick the selection tool (the fourth in the tool column) and drag a rectangle on the
    # canvas. Pauses let the program see each step.
    . "$(dirname "$0")/frame_place.sh"
    frame_place "$window"
    xdotool mousemove --window "$window" $(at 185 90 1) sleep 0.2 click 1 sleep 0.2
    xdotool mousemove --window "$window" $(at 50 60 1) sleep 0.2 mousedown 1 sleep 0.2
    xdotool mousemove --window "$window" $(at 110 120 1) sleep 0.3 mouseup 1 sleep 0.2
    xdotool mousemove --window "$window" $(at 250 30 1) sleep 1
    echo "flickering selection: $(measure "$pid" "$seconds") % of one core"
fi

# Escape asks "Vil du slutte?" and "j" answers it; a program that does not end is killed.
if command -v xdotool >/dev/null; then
    # The window goes as the program ends, which xdotool may still be sending to.
    xdotool key --window "$window" Escape sleep 0.5 type --window "$window" j 2>/dev/null || true
fi
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.2
done
kill -KILL "$pid" 2>/dev/null || true
