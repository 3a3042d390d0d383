#!/bin/bash
# SPDX-License-Identifier: MIT
# How long after a click that paints a cell the recovery file is on disk, in a real window:
# clicks a second and a half apart (each the first change after a quiet second) and clicks a
# fifth of a second apart (a burst, written together once a second). Prints the median and the
# maximum of each, in milliseconds, from the click's request to the file's new modification time.
# Usage: recovery_latency.sh [build folder] [clicks of each kind]
# Without a display it runs itself under Xvfb. Needs xdotool.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
clicks=${2:-20}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$clicks"
fi

scratch=$(mktemp -d)
trap 'kill "$editor" 2>/dev/null && wait "$editor" || true; rm -rf "$scratch"' EXIT
mkdir "$scratch/pictures"
cd "$scratch/pictures"
XDG_STATE_HOME="$scratch/state" SDL_AUDIODRIVER=dummy "$build/vorpel" > /dev/null 2>&1 &
editor=$!
window=$(xdotool search --sync --name '^Vorpel$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$window" key space
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
width=$WIDTH height=$HEIGHT
scale=$(( width / 320 < height / 200 ? width / 320 : height / 200 ))
left=$(( (width - 320 * scale) / 2 )); top=$(( (height - 200 * scale) / 2 ))
at() { xdotool mousemove --window "$window" $(( left + $1 * scale )) $(( top + $2 * scale )); }
at 49 182; xdotool click 1; sleep 1.5

file_time() {
    local f
    f=$(ls "$scratch"/state/vorpel/*.recovery 2>/dev/null | head -1) || true
    [ -n "$f" ] && stat -c %.9Y "$f" || echo 0
}

# One click on cell n of the canvas (a new cell each time); prints the milliseconds until the
# file's modification time passes the click's.
measure() {
    local n=$1 before start now
    before=$(file_time)
    at $(( 41 + 5 * (n % 20) )) $(( 49 + 5 * (n / 20) ))
    start=$(date +%s.%N)
    xdotool click 1
    while now=$(file_time); [ "$(echo "$now <= $before" | bc)" = 1 ]; do sleep 0.002; done
    echo "($now - $start) * 1000" | bc | awk '{printf "%.1f\n", $1}'
}

report() {
    sort -n | awk -v what="$1" '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; printf "%s: median %.1f ms, max %.1f ms over %d clicks\n", what, m, v[NR], NR}'
}

for n in $(seq 0 $(( clicks - 1 ))); do measure "$n"; sleep 1.5; done | report "isolated clicks"
{
    for n in $(seq "$clicks" $(( 2 * clicks - 1 ))); do measure "$n" & sleep 0.2; done
    wait
} | report "clicks 0.2 s apart"
