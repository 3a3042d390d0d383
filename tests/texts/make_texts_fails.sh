#!/bin/sh
# SPDX-License-Identifier: MIT
# make_texts_fails.sh MAKER OUT-FOLDER FIXTURE-FOLDER EXPECTED: the maker of the text tables must
# refuse the fixture's template and translation, with the expected line among its messages.
told=$("$1" "$2" "$3/vorpel.pot" --complete en "$3/en.po" 2>&1)
status=$?
printf '%s\n' "$told"
[ "$status" -ne 0 ] || { echo "the maker accepted the texts"; exit 1; }
printf '%s\n' "$told" | grep -qF -- "$4" || { echo "missing: $4"; exit 1; }
