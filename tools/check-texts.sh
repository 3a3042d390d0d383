#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that no text the user sees is written into the program's code: every one comes from the
# tables made from po/ (text(TextKey::...)). A code page 865 literal, or a literal handed straight
# to a procedure that shows or prints a text, is a text that would stay Danish in every language.
# Prints each offending line and exits 1; needs only grep.
set -euo pipefail
cd "$(dirname "$0")/../src"

shows='(drawText|drawLabel|showMessage|showNotice|showFileFailure|askYesNo|enterText|printLine|fatalFailure)'
found=$( {
    grep -rnE 'cp865\("' --include='*.h' --include='*.cpp' . | grep -v '^\./core/codepage\.h:' || true
    grep -rnE "\\b${shows}\\(\"[^\"]" --include='*.h' --include='*.cpp' . || true
} | sort -u )
if [ -n "$found" ]; then
    echo "Texts written into the code; give each a key in po/vorpel.pot and po/en.po:"
    echo "$found"
    exit 1
fi
