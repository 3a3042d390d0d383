#!/bin/bash
# SPDX-License-Identifier: MIT
# The page's figures of docs/performance.md, beside the desktop window's in the same run: the
# page's download (wasm, JavaScript, data and the page's own files), as built and compressed
# with gzip -9 as a server would send it; the time to the first frame in headless Chromium; the
# processor time of the idle editor and of the pointer moving over the canvas, the page beside
# the window (bench/idle_cpu.sh, under Xvfb without a display).
# Usage: web_figures.sh [build folder] [seconds per CPU measurement] [loads]
# The build folder is a native build with the benchmarks and the page built into its web/ (as
# test.sh leaves it).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
seconds=${2:-10}
loads=${3:-10}
page=$build/web/page

echo "== The page's download ($page)"
total=0
packed=0
# What a visit loads; the folder carries licences.txt besides, which only its link opens.
for name in index.html page.css page.js vorpel.js vorpel.wasm vorpel.data; do
    file=$page/$name
    size=$(stat -c %s "$file")
    compressed=$(gzip -9 -c "$file" | wc -c)
    total=$((total + size))
    packed=$((packed + compressed))
    printf '%-12s %8d bytes, %8d compressed\n' "$name" "$size" "$compressed"
done
printf '%-12s %8d bytes, %8d compressed\n' "all" "$total" "$packed"
[ -f "$page/licences.txt" ] && printf '%-12s %8d bytes (not loaded)\n' "licences.txt" "$(stat -c %s "$page/licences.txt")"

echo "== The page in headless Chromium"
"$build/bench/web/vorpel-page-figures" "$page" "$here/../web/serve.py" "$seconds" "$loads"

echo "== The desktop window"
"$here/idle_cpu.sh" "$build/vorpel" "$seconds" | head -2
