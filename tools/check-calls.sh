#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the calls between the source files of each library given go one way: no file
# calls a procedure of a file that calls back into it, directly or round a longer circle. The
# include check cannot see such a circle where one header declares procedures that several files
# define. Reads the built libraries' symbols with nm: a file uses another when it needs a symbol
# the other defines (weak symbols, the inline functions and templates every file may hold, do
# not count). Prints each circle and exits 1; needs only nm and awk.
#
#   tools/check-calls.sh build/libvorpel_platform.a [more libraries...]
set -euo pipefail
if [ $# -eq 0 ]; then
    echo "usage: $0 LIBRARY.a..." >&2
    exit 2
fi

status=0
for library in "$@"; do
    # libvorpel_platform.a:screen.cpp.o:0000000000000000 T _Z8setPixeliii
    nm -A "$library" | awk -v library="$(basename "$library")" '
    {
        split($1, where, ":")
        file = where[2]
        sub(/\.o$/, "", file)
        type = $(NF - 1)
        symbol = $NF
        files[file] = 1
        if (type ~ /^[TDBR]$/) definedIn[symbol] = file
        else if (type == "U") needs[file, ++needCount[file]] = symbol
    }
    END {
        for (file in files)
            for (i = 1; i <= needCount[file]; ++i) {
                symbol = needs[file, i]
                if (!(symbol in definedIn)) continue
                other = definedIn[symbol]
                if (other == file || (file, other) in edge) continue
                edge[file, other] = symbol
                next_[file] = next_[file] " " other
            }
        for (file in files) colour[file] = 0
        for (file in files) if (colour[file] == 0) visit(file)
        exit bad
    }
    # Depth-first search; a file met again while it is still on the path closes a circle.
    function visit(file,    n, i, list) {
        colour[file] = 1
        stack[++depth] = file
        n = split(next_[file], list, " ")
        for (i = 1; i <= n; ++i) {
            if (colour[list[i]] == 1) report(list[i])
            else if (colour[list[i]] == 0) visit(list[i])
        }
        --depth
        colour[file] = 2
    }
    function report(file,    i, circle, from) {
        for (i = depth; i > 1 && stack[i] != file; --i) continue
        circle = ""
        for (; i <= depth; ++i) {
            from = stack[i]
            circle = circle from " calls " edge[from, i < depth ? stack[i + 1] : file] " of "
        }
        printf "%s: circle of calls: %s%s\n", library, circle, file
        bad = 1
    }' | c++filt || status=1
done
exit $status
