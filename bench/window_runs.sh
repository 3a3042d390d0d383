# SPDX-License-Identifier: MIT
# Sourced by the window benchmarks that measure a build, and an earlier one beside it in the same
# run: the builds and their names, and the processor time an editor takes.

# measured_builds BUILD [EARLIER]: sets builds and names, the earlier build first when given.
measured_builds() {
    builds=("$1")
    names=("this build")
    if [ -n "${2:-}" ]; then
        builds=("$2" "$1")
        names=("earlier build" "this build")
    fi
}

# The processor ticks a process has taken so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure SECONDS: the percentage of one core the editor ($pid) used over that many seconds.
measure() {
    local span=$1 hz before after
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    sleep "$span"
    after=$(ticks "$pid")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$span" 'BEGIN { printf "%5.1f %%", 100 * t / hz / s }'
}
