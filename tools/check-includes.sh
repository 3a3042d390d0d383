#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the direction of calls in src/: every folder includes only its own headers and those of
# the folders below it, and no two files (a header with its source) include each other, directly
# or round a longer circle. Prints each offending include and exits 1; needs only grep and awk.
set -euo pipefail
cd "$(dirname "$0")/../src"

# What each folder may include besides its own headers: the layers below it. The pure picture
# operations and the platform sit side by side on the core and never use each other; the back
# ends sit on the shared platform code and not on each other; the converter uses only the pure
# core and the platform's file layer.
grep -rn --include='*.h' --include='*.cpp' '^#include "' . | awk '
BEGIN {
    uses["core"] = ""
    uses["ops"] = "core"
    uses["platform"] = "core"
    uses["platform/headless"] = "platform core"
    uses["platform/sdl"] = "platform core"
    uses["state"] = "ops platform core"
    uses["ui"] = "state ops platform core"
    uses["editor"] = "ui state ops platform core"
    uses["files"] = "editor ui state ops platform core"
    uses["app"] = "files editor ui state ops platform core"
    uses["convert"] = "platform core"
    for (folder in uses) {
        n = split(uses[folder], below, " ")
        for (i = 1; i <= n; ++i) allowed[folder, below[i]] = 1
    }
    bad = 0
}
function folderOf(path,    f) {
    f = path
    sub(/\/[^\/]*$/, "", f)
    return f
}
function moduleOf(path,    m) {
    m = path
    sub(/\.(h|cpp)$/, "", m)
    return m
}
function mayInclude(from, to) {
    return from == to || (from, to) in allowed
}
{
    # ./folder/file.cpp:12:#include "folder/header.h"
    split($0, part, ":")
    file = substr(part[1], 3)
    included = $0
    sub(/^[^"]*"/, "", included)
    sub(/".*$/, "", included)
    from = folderOf(file)
    to = folderOf(included)
    if (!mayInclude(from, to)) {
        printf "%s includes %s: %s may not use %s\n", file, included, from, to
        bad = 1
    }
    a = moduleOf(file)
    b = moduleOf(included)
    if (a != b && !((a, b) in edge)) {
        edge[a, b] = 1
        next_[a] = next_[a] " " b
        modules[a] = 1
        modules[b] = 1
    }
}
# Depth-first search for a circle among the modules (a header and its source count as one).
function visit(m,    n, i, list) {
    colour[m] = 1
    stack[++depth] = m
    n = split(next_[m], list, " ")
    for (i = 1; i <= n; ++i) {
        if (colour[list[i]] == 1) report(list[i])
        else if (colour[list[i]] == 0) visit(list[i])
    }
    --depth
    colour[m] = 2
}
function report(m,    i, circle) {
    for (i = depth; i > 1 && stack[i] != m; --i) continue
    circle = stack[i]
    for (++i; i <= depth; ++i) circle = circle " -> " stack[i]
    printf "circle of includes: %s -> %s\n", circle, m
    bad = 1
}
END {
    for (m in modules) colour[m] = 0
    for (m in modules) if (colour[m] == 0) visit(m)
    exit bad
}'
