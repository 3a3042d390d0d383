#!/bin/bash
# SPDX-License-Identifier: MIT
# The processor time of the editor in its window on a series of eight 100 x 100 frames: idle,
# idle with the onion skin on, and playing the series (A) at 8 frames a second, then at 50 (this
# build only); when an earlier build is given, side by side for it in the same run (where A and O
# do nothing).
# Usage: playback_cpu.sh [build folder] [earlier build folder] [seconds per measurement]
# Each build folder needs vorpel and share/vorpel. Without a display it runs itself under Xvfb
# (a 1024 x 768 screen, where the window opens at 3 x). Needs xdotool and the build's converter.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
before=${2:+$(realpath "$2")}
seconds=${3:-5}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "${before:-}" "$seconds"
fi

. "$here/window_runs.sh"
measured_builds "$build" "$before"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME=$scratch/state

# Eight frames of a 100 x 100 picture, each a different 16-colour stripe pattern, as BIN files
# made from PNGs by the converter.
frames=$scratch/frames
mkdir -p "$frames"
for n in 1 2 3 4 5 6 7 8; do
    python3 - "$frames/walk$n.png" "$n" <<'PY'
import struct, sys, zlib
path, n = sys.argv[1], int(sys.argv[2])
rows = b"".join(b"\0" + bytes(((x + y + 3 * n) // 6) % 16 + 1 for x in range(100)) for y in range(100))
palette = bytes(c for i in range(17) for c in ((i * 15) % 256, (i * 40) % 256, (i * 90) % 256))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100, 100, 8, 3, 0, 0, 0))
png += chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(path, "wb").write(png)
PY
done
"$build/vorpel-convert" from-png "$frames"/walk*.png --to bin >/dev/null
rm "$frames"/walk*.png


run() {
    local program=$1 name=$2 rate=$3 folder window
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    cp -r "$(dirname "$program")/share/vorpel/." "$frames"/. "$folder"
    local options=()
    [ "$rate" != 8 ] && options=(--fps "$rate")
    (cd "$folder" && exec "$program" "${options[@]}" walk1.BIN >/dev/null 2>&1) &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Vorpel$' | head -1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    xdotool key space sleep 1 # ends the splash
    if [ "$rate" = 8 ]; then
        echo "$name:"
        echo "  idle on a frame:                          $(measure "$seconds")"
        xdotool key o sleep 0.5
        echo "  idle with the onion skin on:              $(measure "$seconds")"
        xdotool key o sleep 0.5
    fi
    xdotool key a sleep 0.5
    echo "  playing at $rate frames a second:           $(measure "$seconds")"
    xdotool key x sleep 0.3
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

for i in "${!builds[@]}"; do run "${builds[i]}/vorpel" "${names[i]}" 8; done
# An earlier build knows no --fps.
run "$build/vorpel" "this build" 50
