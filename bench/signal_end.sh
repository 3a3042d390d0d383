#!/bin/bash
# SPDX-License-Identifier: MIT
# How soon a SIGTERM ends the editor on a disk whose syncs take 20 s, while the recovery file's
# write waits in one: after a cell is painted, under strace delaying every fsync, and under a
# preloaded fsync that waits first (tests/window/slow_sync.cpp). strace holds a process whose
# thread it delays until the delay is over, whatever the process does, so under strace the
# figures are when the exit line is out and the program's main thread has ended, beside strace's
# own end; under the preloaded wait the process's end is the program's. Then the exit status of a
# SIGTERM with standard output a pipe nobody reads. Each build is measured side by side in the
# same run, the earlier one first when given.
# Usage: signal_end.sh [build folder] [earlier build folder] [runs]
# A build folder needs vorpel and share/vorpel; the preloaded wait comes from the first one's
# tests. Without a display it runs itself under Xvfb. Needs strace and xdotool.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
before=${2:+$(realpath "$2")}
runs=${3:-3}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "${before:-}" "$runs"
fi

. "$here/window_runs.sh"
measured_builds "$build" "$before"
shim=$build/tests/libvorpel_slow_sync.so
scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/vorpel-signal-end.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$scratch"; true' EXIT

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

# Clicks a pixel of the frame, which the window shows at the largest whole scale that fits it,
# centred.
clickFrame() {
    local window=$1 x=$2 y=$3 width height scale
    read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
    scale=$((width / 320 < height / 200 ? width / 320 : height / 200))
    xdotool mousemove --window "$window" $(((width - 320 * scale) / 2 + x * scale + scale / 2)) \
        $(((height - 200 * scale) / 2 + y * scale + scale / 2)) click 1
}

# Past the splash, colour 4, and one cell of the canvas painted.
paint() {
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Vorpel$' | head -1)
    sleep 1
    xdotool key --window "$window" space
    sleep 0.5
    clickFrame "$window" 49 182
    sleep 0.2
    clickFrame "$window" 50 60
}

# One run: starts the program by the given command, paints, waits until the recovery file's
# write waits in its sync, sends SIGTERM and prints when the exit line was out, when the program's
# main thread had ended and when the started command had.
run() {
    local program=$1 folder editor start line="" main="" output state
    shift
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    output=$folder/stdout.txt
    (cd "$folder" && XDG_STATE_HOME=$folder/state SDL_AUDIODRIVER=dummy exec "$@" "$program" >"$output" 2>/dev/null) &
    pid=$!
    paint
    sleep 1.5
    # Under strace the program is strace's one child.
    editor=$(awk '{ print $1 }' "/proc/$pid/task/$pid/children" 2>/dev/null || true)
    editor=${editor:-$pid}
    start=$(now)
    kill -TERM "$editor"
    while kill -0 "$pid" 2>/dev/null; do
        [ -z "$line" ] && grep -q VORPEL "$output" 2>/dev/null && line=$(since "$start")
        if [ -z "$main" ]; then
            state=$(awk '{ print $3 }' "/proc/$editor/stat" 2>/dev/null || echo gone)
            [ "$state" = Z ] || [ "$state" = gone ] && main=$(since "$start")
        fi
        sleep 0.01
    done
    local ended status=0
    ended=$(since "$start")
    wait "$pid" || status=$?
    # A line written as the process ended.
    [ -z "$line" ] && grep -q VORPEL "$output" && line=$ended
    echo "exit line ${line:-never} s, main thread ended ${main:-$ended} s, process ended $ended s, status $status"
}

# SIGTERM to the program with its standard output a pipe whose reader has gone; its status.
closedOutput() {
    local program=$1 folder
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    {
        (cd "$folder" && XDG_STATE_HOME=$folder/state SDL_AUDIODRIVER=dummy exec "$program" 2>/dev/null) &
        echo $! >"$folder/pid"
        wait $! && echo 0 >"$folder/status" || echo $? >"$folder/status"
    } | true &
    # The reader is gone once true has ended; the program is left to start.
    sleep 0.1
    while [ ! -s "$folder/status" ] && ! xdotool search --onlyvisible --name '^Vorpel$' >/dev/null; do sleep 0.1; done
    kill -TERM "$(cat "$folder/pid")" 2>/dev/null || true
    while [ ! -s "$folder/status" ]; do sleep 0.05; done
    wait
    echo "status $(cat "$folder/status")"
}

echo "== SIGTERM while the recovery file's sync waits, every fsync delayed 20 s by strace"
for i in "${!builds[@]}"; do
    for ((r = 1; r <= runs; ++r)); do
        echo -n "${names[i]}, run $r: "
        run "${builds[i]}/vorpel" strace -f -qq --seccomp-bpf -o /dev/null -e trace=fsync \
            -e inject=fsync:delay_enter=20000000
    done
done
echo "== The same with every fsync waiting 20 s first (preloaded)"
for i in "${!builds[@]}"; do
    for ((r = 1; r <= runs; ++r)); do
        echo -n "${names[i]}, run $r: "
        run "${builds[i]}/vorpel" env LD_PRELOAD="$shim" VORPEL_TEST_SYNC_SECONDS=20
    done
done
echo "== SIGTERM with standard output a pipe nobody reads"
for i in "${!builds[@]}"; do
    echo -n "${names[i]}: "
    closedOutput "${builds[i]}/vorpel"
done
