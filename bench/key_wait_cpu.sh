#!/bin/bash
# SPDX-License-Identifier: MIT
# The processor time of the editor's waits that leave a key in the buffer, for this build and,
# when given, side by side for an earlier build in the same run: a message box's 3 seconds, the
# button held on a menu's title after a key, the button held after a message box (the release
# wait that ends every command) after a key, and an open menu after a key.
# Usage: key_wait_cpu.sh [build folder] [earlier build folder] [seconds per measurement]
# Each build folder needs vorpel and share/vorpel. Without a display it runs itself under Xvfb
# (a 1024 × 768 screen, where the window opens at 3 ×). Needs xdotool.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
before=${2:+$(realpath "$2")}
seconds=${3:-3}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "${before:-}" "$seconds"
fi

. "$here/window_runs.sh"
measured_builds "$build" "$before"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME=$scratch/state

. "$(dirname "$0")/frame_place.sh"

run() {
    local program=$1 name=$2 folder window
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    cp -r "$(dirname "$program")/share/vorpel/." "$folder"
    (cd "$folder" && exec "$program" >/dev/null 2>&1) &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Vorpel$' | head -1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    frame_place "$window"
    xdotool key space sleep 0.5 # ends the splash
    move() { xdotool mousemove --window "$window" $(at "$1" "$2") sleep 0.2; }
    echo "$name:"

    # Størrelse, " Selvvalgt", a width of 200: "For bredt billede!" for 3 seconds.
    move 150 5; xdotool click 1 sleep 0.4
    move 160 64; xdotool click 1 sleep 0.4
    xdotool key BackSpace BackSpace type 200
    xdotool key Return sleep 0.2
    echo "  message box, its 3 seconds:                        $(measure 2.5)"
    sleep 1

    # The button held on "Rediger" with a key typed: the menu waits for the release.
    move 85 5; xdotool mousedown 1 sleep 0.3 key a sleep 0.2
    echo "  button held on a menu's title after a key:         $(measure "$seconds")"
    xdotool mouseup 1 sleep 0.3
    xdotool key a sleep 0.2
    echo "  open menu after a key:                             $(measure "$seconds")"

    # " Klip til" without a selection: "Vælg et område først!" for 2 seconds, the button still
    # held; then a key, and the release wait of the command's end.
    move 95 14; xdotool mousedown 1 sleep 2.5 key a sleep 0.2
    echo "  button held after a message box, after a key:      $(measure "$seconds")"
    xdotool mouseup 1 sleep 0.5
    echo "  editor waiting:                                    $(measure "$seconds")"

    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

for i in "${!builds[@]}"; do run "${builds[i]}/vorpel" "${names[i]}"; done
