#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build under a scratch prefix and checks what the desktop reads there: the menu
# entry (desktop-file-validate), the AppStream metainfo (appstreamcli), the file types (xmllint,
# update-mime-database), the icons' sizes, the thumbnailer's command, the manual pages, and the
# README's example of vorpel-convert info with the installed sample pictures.
# Usage: check-install-tree.sh BUILD-FOLDER STAGE-FOLDER. Exits 77 (skipped) when a checker is
# missing; test.sh installs them all.
set -euo pipefail
build=$1
stage=$2

for tool in desktop-file-validate appstreamcli xmllint update-mime-database; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (Debian: desktop-file-utils, appstream, libxml2-utils, shared-mime-info)"
        exit 77
    fi
done

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
share=$stage/share
failed=0
fail() {
    echo "FAILED: $*" >&2
    failed=1
}
# Runs a checker and shows what it says.
check() {
    local output
    if ! output=$("$@" 2>&1); then
        fail "$*"
    fi
    [ -n "$output" ] && echo "$output"
    return 0
}

echo "== desktop-file-validate"
check desktop-file-validate "$share/applications/vorpel.desktop"
[ -z "$(desktop-file-validate "$share/applications/vorpel.desktop" 2>&1)" ] || fail "the menu entry has hints"

echo "== appstreamcli validate --pedantic"
check appstreamcli validate --pedantic --no-net "$share"/metainfo/*.metainfo.xml
# With no address in it (the build's default), the check that reaches out finds nothing to fetch
# and must pass as well.
if ! grep -q -e '<url' -e '<screenshot' "$share"/metainfo/*.metainfo.xml; then
    check timeout 120 appstreamcli validate --pedantic "$share"/metainfo/*.metainfo.xml
fi

# No address in the installed files may be a made-up one.
if grep -rIl -e '\.example\b' "$share"; then fail "the files above name a placeholder address"; fi

echo "== xmllint"
check xmllint --noout "$share/mime/packages/vorpel.xml" "$share"/metainfo/*.metainfo.xml

echo "== update-mime-database"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mime=$scratch/mime
mkdir -p "$mime/packages"
cp "$share/mime/packages/vorpel.xml" "$mime/packages/"
output=$(XDG_DATA_DIRS=$scratch update-mime-database "$mime" 2>&1) || fail "update-mime-database"
[ -z "$output" ] || fail "update-mime-database: $output"
for type in image/x-vorpel-bsv image/x-vorpel-bin image/x-vorpel-msk application/x-vorpel-palette; do
    [ -f "$mime/$type.xml" ] || fail "the file type $type is not made"
    grep -q "$type" "$share/applications/vorpel.desktop" "$share/thumbnailers/vorpel.thumbnailer" ||
        fail "$type is neither opened nor thumbnailed"
done

echo "== icons"
# The width and height words of a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/vorpel.png
    if [ ! -f "$icon" ]; then
        fail "no $size px icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the $size px icon is $(png_size "$icon")"
    fi
done
icon_name=$(sed -n 's/^Icon=//p' "$share/applications/vorpel.desktop")
[ "$icon_name" = vorpel ] || fail "the menu entry names the icon $icon_name"

echo "== thumbnailer"
exec_line=$(sed -n 's/^Exec=//p' "$share/thumbnailers/vorpel.thumbnailer")
thumb=$scratch/thumb.png
command=${exec_line//%i/$share/vorpel/samples/kat.BSV}
command=${command//%o/$thumb}
command=${command//%s/128}
# shellcheck disable=SC2086
PATH=$stage/bin:$PATH $command >/dev/null || fail "the thumbnailer's command: $command"
[ "$(png_size "$thumb" 2>/dev/null)" = 110x105 ] || fail "the thumbnail of kat.BSV at 128 is not 110 x 105"

echo "== the menu entry's program"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$share/applications/vorpel.desktop")
"$stage/bin/$program" --help >/dev/null || fail "$program --help"

if command -v man >/dev/null; then
    echo "== manual pages"
    for page in vorpel vorpel-convert; do
        output=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/$page.1" 2>&1 >/dev/null) ||
            fail "man $page"
        [ -z "$output" ] || fail "man $page: $output"
    done
fi
for guide in README.md docs/formats.md docs/screenshot.png; do
    [ -f "$share/doc/vorpel/$guide" ] || fail "the guide $guide is not installed"
done

readme=$(dirname "$0")/../README.md
echo "== the README's info examples"
# Run as the README gives them, in a pictures folder beside a build-run/stage like run.sh's, with
# no settings file of the user's: each example says the language it asks for.
mkdir -p "$scratch/example/build-run" "$scratch/example/pictures"
ln -s "$(cd "$stage" && pwd)" "$scratch/example/build-run/stage"
cp "$share"/vorpel/samples/* "$scratch/example/pictures/"
awk -v out="$scratch/example/info" '/^    \$ vorpel-convert info /{n++; on=1; print substr($0, 7) > (out "." n); next}
    on && /^    /{print substr($0, 5) > (out "." n); next} {on=0}' "$readme"
examples=("$scratch"/example/info.*)
[ -e "${examples[0]}" ] || fail "the README has no vorpel-convert info example"
for example in "${examples[@]}"; do
    [ -e "$example" ] || continue
    command=$(head -n 1 "$example")
    expected=$(tail -n +2 "$example")
    # shellcheck disable=SC2086
    actual=$(cd "$scratch/example/pictures" && XDG_CONFIG_HOME="$scratch/no-settings" PATH=../build-run/stage/bin:$PATH $command 2>&1) || true
    [ "$actual" = "$expected" ] || fail "the README's example $command gives:"$'\n'"$actual"
done

echo "== the README's converter commands"
# Every command of the README's converter walk-through, in order, in a fresh copy of the installed
# samples; each must end with status 0, or with the status its comment names ("# status 1").
walk=$scratch/walk
mkdir -p "$walk"
cp "$share"/vorpel/samples/* "$walk/"
commands=$(awk '/^## Converting pictures/{on=1; next} on && /^## /{exit}
    on && /^    / { line = substr($0, 5); if (line ~ /^\$ /) { skip = 1 } else if (!skip) print line; next }
    on { skip = 0 }' "$readme")
[ -n "$commands" ] || fail "the README has no converter commands"
while IFS= read -r command; do
    wanted=0
    [[ $command =~ \#.*status\ ([0-9]+) ]] && wanted=${BASH_REMATCH[1]}
    status=0
    output=$(cd "$walk" && XDG_CONFIG_HOME="$scratch/no-settings" PATH=$stage/bin:$PATH bash -o pipefail -c "$command" 2>&1) || status=$?
    if [ "$status" -ne "$wanted" ]; then
        fail "the README's command gives status $status: $command"$'\n'"$output"
    fi
done <<<"$commands"

[ $failed -eq 0 ] && echo "== The installed files pass"
exit $failed
