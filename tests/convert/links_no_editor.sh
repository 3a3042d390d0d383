#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when the converter program holds the editor's state, its palette load or a back end's
# procedures: it is meant to link only the core's formats and the platform's file layer.
set -eu
symbols=$(nm -C "$1")
echo "$symbols" | grep -q 'runConvert' || { echo "no converter symbols in $1" >&2; exit 1; }
if echo "$symbols" | grep -E ' (state|loadPalette\(.*|headless::.*)$'; then
    echo "$1 links the editor's state or a back end" >&2
    exit 1
fi
