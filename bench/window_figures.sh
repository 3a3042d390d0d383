#!/bin/bash
# SPDX-License-Identifier: MIT
# The figures of docs/performance.md that need the real window, each for this build and, when
# given, side by side for an earlier build in the same run: processor time idle, with the pointer
# moving and with a flickering selection; start-up to the first splash frame; the peak memory of
# a scripted session; the time from a press to the painted cell, beside a minimal SDL program;
# the time from a key press to the changed frame, a colour step and a step of the zoomed view;
# pencil strokes of few motion events; one whole present. The waits that leave a key unread are measured by key_wait_cpu.sh.
# Usage: window_figures.sh [build folder] [seconds per CPU measurement] [start-up runs]
#                          [earlier build folder]
# The earlier build folder needs vorpel, vorpel-first-frame and share/vorpel, as a build of an
# earlier commit leaves them. Without a display it runs itself under Xvfb (a 1024 × 768 screen,
# where the window opens at 3 ×, 960 × 600, as on any screen too small for 4 ×). Needs xdotool,
# and the input probe (libxtst-dev) for the latency, the strokes and the moving pointer.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
seconds=${2:-10}
runs=${3:-20}
before=${4:+$(realpath "$4")}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds" "$runs" ${before:+"$before"}
fi

probe=$build/bench/window/vorpel-input-probe
export PROBE=$probe
builds=("$build")
names=("this build")
if [ -n "$before" ]; then
    builds=("$before" "$build")
    names=("earlier build" "this build")
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# An editor ended by a signal leaves a recovery file for its folder: they go into the scratch
# folder, and each run gets a folder of its own, so that no editor offers back an earlier one's.
export XDG_STATE_HOME=$scratch/state
fresh() { mktemp -d "$scratch/run.XXXXXX"; }

# Starts an editor in a fresh folder and waits until its splash is over.
start_editor() {
    local program=$1
    (cd "$(fresh)" && exec "$program" >/dev/null 2>&1) &
    editor=$!
    sleep 4
}

# An earlier build may answer SIGTERM with its quit question, so it is killed if it stays.
stop_editor() {
    kill "$editor" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$editor" 2>/dev/null || break
        sleep 0.2
    done
    kill -KILL "$editor" 2>/dev/null || true
    wait "$editor" 2>/dev/null || true
}

for i in "${!builds[@]}"; do
    echo "== Processor time, ${names[i]}"
    "$here/idle_cpu.sh" "${builds[i]}/vorpel" "$seconds"
done
echo "== Processor time of the design without the pacing"
"$here/idle_cpu.sh" "$build/vorpel-unpaced" "$seconds"

echo "== Start-up to the first splash frame, $runs runs of each, taking turns"
# From just before the program is started to the return of the present that first shows the
# splash; the program ends there.
for i in "${!builds[@]}"; do : >"$scratch/startup$i"; done
for _ in $(seq "$runs"); do
    for i in "${!builds[@]}"; do
        start=$(date +%s%N)
        shown=$(cd "$(fresh)" && "${builds[i]}/vorpel-first-frame" 2>/dev/null)
        echo $(((shown - start) / 1000)) >>"$scratch/startup$i"
    done
done
for i in "${!builds[@]}"; do
    sort -n "$scratch/startup$i" | awk -v name="${names[i]}" '{ t[NR] = $1 } END {
        printf "%s: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", name, t[int((NR + 1) / 2)] / 1000,
            t[1] / 1000, t[NR] / 1000 }'
done

echo "== Peak memory of a scripted session"
# A session that touches the largest buffers: the 100 × 100 picture, softened, saved as BSV,
# opened again through the chooser with its preview, and shown tiled. The peak resident set size
# (VmHWM, what /usr/bin/time -v reports as the maximum) is read after start-up and before
# quitting.
. "$here/frame_place.sh"
peak() { grep VmHWM "/proc/$1/status" | awk '{ print $2, $3 }'; }
# The resident memory by what it maps, largest first: where the peak comes from.
largest_mappings() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anonymous]" : $6; sub(".*/", "", name) }
         /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) print rss[n], n }' "/proc/$1/smaps" | sort -rn | head -6 |
        awk '{ printf "    %6d kB  %s\n", $1, $2 }'
}

session() {
    local program=$1 name=$2 pid window
    (cd "$(fresh)" && exec "$program" >/dev/null 2>&1) &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Vorpel$' | head -1)
    xdotool windowfocus --sync "$window"
    frame_place "$window"
    click() { xdotool mousemove --window "$window" $(at "$1" "$2") sleep 0.2 click 1 sleep 0.4; }
    key() { xdotool key "$@" sleep 0.4; }
    sleep 0.5
    key space                 # ends the splash
    local started
    started=$(peak "$pid")
    click 150 5; click 160 54 # Størrelse, " 100 x 100"
    click 85 5; click 95 44   # Rediger, " Blødgør", at the offered 50 %
    key Return
    sleep 2
    key F5 Return             # saved under the offered name
    key space
    key F3                    # the chooser with its preview
    key Return
    sleep 0.5
    key ctrl+Return           # the picture tiled in a window
    key space
    echo "$name: after start-up $started, after the session $(peak "$pid")"
    largest_mappings "$pid"
    key Escape
    xdotool type j 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
}

for i in "${!builds[@]}"; do session "${builds[i]}/vorpel" "${names[i]}"; done

if [ -x "$probe" ]; then
    echo "== From a press on the canvas to the painted cell in the window, 40 clicks"
    "$build/bench/window/vorpel-window-floor" &
    floor=$!
    sleep 1
    echo -n "a plain SDL program that shows each press at once: "
    "$probe" Floor latency 40
    kill "$floor"
    for i in "${!builds[@]}"; do
        start_editor "${builds[i]}/vorpel"
        echo -n "${names[i]}: "
        "$probe" Vorpel latency 40
        stop_editor
    done

    echo "== From a key press to the changed frame, 40 keys (the keypad's + and - in turn)"
    for i in "${!builds[@]}"; do
        start_editor "${builds[i]}/vorpel"
        echo -n "${names[i]}: "
        "$probe" Vorpel keys 40
        stop_editor
    done

    echo "== From an arrow key to the zoomed view moved by one cell, 40 keys (Right and Left in turn)"
    # A build without the zoom shows nothing for the keys.
    start_editor "$build/vorpel"
    echo -n "this build: "
    "$probe" Vorpel scroll 40
    stop_editor

    echo "== From a move with the button held to the newly painted cell, 30 moves"
    for i in "${!builds[@]}"; do
        start_editor "${builds[i]}/vorpel"
        echo -n "${names[i]}: "
        "$probe" Vorpel held 30
        stop_editor
    done

    echo "== Pencil strokes across 20 cells: motion events, their interval, the cells painted"
    for i in "${!builds[@]}"; do
        start_editor "${builds[i]}/vorpel"
        echo "${names[i]}:"
        "$probe" Vorpel strokes
        stop_editor
    done
fi

echo "== One whole present in the window"
"$build/bench/window/vorpel_window_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
