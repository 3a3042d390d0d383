#!/bin/bash
# The figures of docs/performance.md that need the real window: idle CPU of the editor and of
# its design without the pacing, start-up time to the first splash frame, one whole present, and
# the peak memory of a scripted session.
# Usage: window_figures.sh [build folder] [seconds per CPU measurement] [start-up runs]
# Without a display it runs itself under Xvfb (a 1280 × 1024 screen, where the window opens at
# 3 ×). Needs xdotool.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
seconds=${2:-10}
runs=${3:-20}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds" "$runs"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== Idle CPU (the program, then its design without the pacing)"
"$here/idle_cpu.sh" "$build/vorpel" "$seconds"
"$here/idle_cpu.sh" "$build/vorpel-unpaced" "$seconds"

echo "== Start-up to the first splash frame, $runs runs"
# From just before the program is started to the return of the present that first shows the
# splash; the program ends there.
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    shown=$(cd "$scratch" && "$build/vorpel-first-frame" 2>/dev/null)
    echo $(((shown - start) / 1000))
done | sort -n | awk '{ t[NR] = $1 } END {
    printf "median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000 }'

echo "== One whole present in the window"
"$build/bench/window/vorpel_window_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== Peak memory of a scripted session"
# A session that touches the largest buffers: the 100 × 100 picture, softened, saved as BSV,
# opened again through the chooser with its preview, and shown tiled. The peak resident set size
# (VmHWM, what /usr/bin/time -v reports as the maximum) is read after start-up and before
# quitting; once with the renderer SDL picks, once with SDL's software renderer, which leaves out
# the GL driver.
at() { echo $((3 * $1)) $((3 * $2)); }
peak() { grep VmHWM "/proc/$1/status" | awk '{ print $2, $3 }'; }
# The resident memory by what it maps, largest first: where the peak comes from.
largest_mappings() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anonymous]" : $6; sub(".*/", "", name) }
         /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) print rss[n], n }' "/proc/$1/smaps" | sort -rn | head -6 |
        awk '{ printf "    %6d kB  %s\n", $1, $2 }'
}

session() {
    local renderer=$1 pid window
    rm -f "$scratch"/*
    (cd "$scratch" && exec env ${renderer:+SDL_RENDER_DRIVER=$renderer} "$build/vorpel" >/dev/null 2>&1) &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Vorpel$' | head -1)
    xdotool windowfocus --sync "$window"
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
    echo "${renderer:-default} renderer: after start-up $started, after the session $(peak "$pid")"
    largest_mappings "$pid"
    key Escape
    xdotool type j
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
}

session ""
session software
