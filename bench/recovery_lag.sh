#!/bin/bash
# SPDX-License-Identifier: MIT
# How much work a kill loses on a slow disk: every sync takes 700 ms (strace delays each fsync),
# a stroke paints a new cell every tenth of a second, and the editor is killed (SIGKILL) a random
# 3 to 8 seconds into it. The work lost is the time from the first cell the recovery file lacks
# to the kill. Prints each kill's figure and the median and maximum of each build; each build is
# measured side by side in the same run, the earlier one first when given.
# Usage: recovery_lag.sh [build folder] [kills] [earlier build folder]
# A build folder needs vorpel and share/vorpel. Without a display it runs itself under Xvfb.
# Needs xdotool, strace (and leave to trace) and python3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
kills=${2:-15}
before=${3:+$(realpath "$3")}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$kills" ${before:+"$before"}
fi

builds=("$build")
names=("this build")
if [ -n "$before" ]; then
    builds=("$before" "$build")
    names=("earlier build" "this build")
fi

scratch=$(mktemp -d)
tracer=
trap '[ -n "$tracer" ] && kill -9 "$tracer" 2>/dev/null; rm -rf "$scratch"' EXIT

# The cells of the stroke the recovery file holds, counted from the stroke's start: the cells of
# rows 1 to 4 in colour 4, in the order painted.
held_cells() {
    python3 - "$1" <<'EOF'
import sys, glob
files = glob.glob(sys.argv[1] + "/*.recovery")
if len(files) != 1:
    print(0)
    sys.exit()
data = open(files[0], "rb").read()
cells = data[-404:-4]
count = 0
while count < 80 and len(cells) == 400 and cells[(1 + count // 20) * 20 + count % 20] == 4:
    count += 1
print(count)
EOF
}

# One kill: prints the seconds of work it lost.
one_kill() {
    local program=$1 run window stateHome pid
    run=$(mktemp -d "$scratch/run.XXXXXX")
    stateHome=$run/state
    mkdir "$run/pictures"
    (cd "$run/pictures" && XDG_STATE_HOME=$stateHome SDL_AUDIODRIVER=dummy exec strace -f --seccomp-bpf -qq \
        -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=700000 "$program" >/dev/null 2>&1) &
    tracer=$!
    window=$(xdotool search --sync --name '^Vorpel$' | head -1)
    pid=$(pgrep -P "$tracer" | head -1)
    sleep 0.5
    xdotool windowfocus --sync "$window" key space
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local scale=$((WIDTH / 320 < HEIGHT / 200 ? WIDTH / 320 : HEIGHT / 200))
    local left=$(((WIDTH - 320 * scale) / 2)) top=$(((HEIGHT - 200 * scale) / 2))
    at() { xdotool mousemove --window "$window" $((left + $1 * scale)) $((top + $2 * scale)); }
    at 49 182
    xdotool click 1
    sleep 1.5
    local until times=() n=0
    until=$(python3 -c "import random; print(random.uniform(3, 8))")
    local start
    start=$(date +%s.%N)
    at 42 55
    times+=("$(date +%s.%N)")
    xdotool mousedown 1
    while python3 -c "import sys; sys.exit(0 if $(date +%s.%N) - $start < $until else 1)"; do
        sleep 0.1
        n=$((n + 1))
        [ "$n" -ge 80 ] && break
        at $((42 + 5 * (n % 20))) $((55 + 5 * (n / 20)))
        times+=("$(date +%s.%N)")
    done
    local killed
    killed=$(date +%s.%N)
    kill -9 "$pid"
    wait "$tracer" 2>/dev/null || true
    tracer=
    xdotool mouseup 1
    local held
    held=$(held_cells "$stateHome/vorpel")
    if [ "$held" -ge "${#times[@]}" ]; then
        echo 0
    else
        python3 -c "print(f'{$killed - ${times[held]}:.2f}')"
    fi
}

report() {
    sort -n | awk -v what="$1" '{v[NR]=$1; line = line " " $1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2;
        printf "%s: median %.2f s, max %.2f s of work lost over %d kills (%s )\n", what, m, v[NR], NR, line}'
}

echo "== Work lost to a kill during a stroke, every sync taking 700 ms"
# The builds take turns, so that the machine's load falls on each alike.
for k in $(seq "$kills"); do
    for i in "${!builds[@]}"; do one_kill "${builds[i]}/vorpel" >>"$scratch/lost.$i"; done
done
for i in "${!builds[@]}"; do report "${names[i]}" <"$scratch/lost.$i"; done
