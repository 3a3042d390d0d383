#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the installed file types with shared-mime-info's own tools: a database made by
# update-mime-database from the system's definitions and the installed vorpel.xml, asked through
# gio (GLib's type detection, which file managers and the thumbnailers use) and xdg-mime (as a GNOME
# desktop asks it). The editor's files get their types, whatever their names; random bytes, text
# and RIFF palettes of other programs named .bin or .pal do not; PNG files stay PNG files, which the
# editor offers to open without making itself their default; and the thumbnailer draws a file of
# every type it is registered for.
# Usage: check-file-types.sh BUILD-FOLDER STAGE-FOLDER (installs the build there). Exits 77
# (skipped) when a tool is missing; test.sh installs them all.
set -euo pipefail
build=$1
stage=$2
share=$stage/share

for tool in update-mime-database update-desktop-database gio xdg-mime; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (Debian: shared-mime-info, desktop-file-utils, libglib2.0-bin, xdg-utils)"
        exit 77
    fi
done

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data/mime/packages" "$scratch/home" "$scratch/config" "$scratch/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/vorpel.xml" "$scratch/data/mime/packages/"
update-mime-database "$scratch/data/mime" >/dev/null 2>&1

failed=0
fail() {
    echo "FAILED: $*" >&2
    failed=1
}
# Runs a tool with only the scratch database to look in, on no desktop's behalf but GNOME's.
in_database() {
    env XDG_DATA_DIRS="$scratch/data" XDG_DATA_HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
        XDG_CONFIG_DIRS="$scratch/config" XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local "$@"
}
type_by_gio() { in_database gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
type_by_xdg_mime() { in_database xdg-mime query filetype "$1"; }

# The files: the installed samples under their own names and under names that say nothing, a
# mask and a swatch made by the installed converter, and other programs' files.
files=$scratch/files
cp "$share"/vorpel/samples/* "$files/"
cp "$files/hus.BIN" "$files/hus-picture"
cp "$files/kat.PAL" "$files/kat-colours"
PATH=$stage/bin:$PATH vorpel-convert to-png "$files/kat.BSV" -o "$files/kat.png" >/dev/null
PATH=$stage/bin:$PATH vorpel-convert from-png "$files/kat.png" "$files/kat.MSK" >/dev/null
head -c 4096 /dev/urandom >"$files/firmware.bin"
head -c 4096 /dev/urandom >"$files/random.pal"
head -c 768 /dev/zero | tr '\0' '7' >"$files/sevens.pal"
printf 'Notes of a build\nand nothing else\n' >"$files/notes.bin"
cp "$files/notes.bin" "$files/notes.pal"
# A Microsoft RIFF palette: "RIFF", its length, "PAL data", then a LOGPALETTE of 256 entries.
{
    printf 'RIFF\x14\x04\x00\x00PAL data\x08\x04\x00\x00\x00\x03\x00\x01'
    head -c 1024 /dev/zero
} >"$files/riff.pal"
# A JASC-PAL text palette, which the editor loads but which is not the editor's own format.
printf 'JASC-PAL\r\n0100\r\n1\r\n1 2 3\r\n' >"$files/jasc.pal"

echo "== file types by gio and xdg-mime"
while read -r name wanted; do
    for tool in gio xdg_mime; do
        found=$("type_by_$tool" "$files/$name")
        if [[ $wanted == not:* ]]; then
            [[ $found != *vorpel* ]] || fail "$tool gives $name the type $found"
        else
            [ "$found" = "$wanted" ] || fail "$tool gives $name the type $found, not $wanted"
        fi
        echo "$tool: $name: $found"
    done
done <<'EOF'
kat.BSV image/x-vorpel-bsv
hus.BIN image/x-vorpel-bin
blomst.BIN image/x-vorpel-bin
hus-picture image/x-vorpel-bin
kat.MSK image/x-vorpel-msk
kat.PAL application/x-vorpel-palette
kat-colours application/x-vorpel-palette
kat.png image/png
firmware.bin not:vorpel
random.pal not:vorpel
sevens.pal not:vorpel
notes.bin not:vorpel
notes.pal not:vorpel
riff.pal not:vorpel
jasc.pal not:vorpel
EOF

echo "== image/png: the editor is offered for it, and the default stays the system's"
# A viewer that the distribution's defaults make the PNG viewer, beside the installed entry.
apps=$scratch/data/applications
mkdir -p "$apps"
cp "$share/applications/vorpel.desktop" "$apps/"
printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %%f\nMimeType=image/png;\n' >"$apps/viewer.desktop"
printf '[Default Applications]\nimage/png=viewer.desktop\n' >"$apps/mimeapps.list"
update-desktop-database "$apps"
offered=$(PATH=$stage/bin:$PATH in_database gio mime image/png)
echo "$offered"
grep -q 'Default application for .image/png.: viewer.desktop' <<<"$offered" || fail "the editor takes over the PNG default"
grep -q '^[[:space:]]*vorpel.desktop$' <<<"$offered" || fail "the editor is not offered for PNG files"
# Nothing installed may claim a default: no list of defaults, no preference raised above others.
if find "$share" -name mimeapps.list -o -name defaults.list | grep -q .; then fail "a list of defaults is installed"; fi
if grep -q '^InitialPreference' "$share/applications/vorpel.desktop"; then fail "the menu entry raises its preference"; fi

echo "== the thumbnailer draws a file of every type it is registered for"
exec_line=$(sed -n 's/^Exec=//p' "$share/thumbnailers/vorpel.thumbnailer")
for type in $(sed -n 's/^MimeType=//p' "$share/thumbnailers/vorpel.thumbnailer" | tr ';' ' '); do
    drawn=""
    for file in "$files"/*; do
        [ "$(type_by_gio "$file")" = "$type" ] || continue
        command=${exec_line//%i/$file}
        command=${command//%o/$scratch/thumbnail.png}
        command=${command//%s/128}
        # shellcheck disable=SC2086
        PATH=$stage/bin:$PATH $command >/dev/null 2>&1 || fail "the thumbnailer cannot draw $(basename "$file") ($type)"
        drawn=$(basename "$file")
        break
    done
    [ -n "$drawn" ] || fail "no sample file has the type $type the thumbnailer is registered for"
    echo "$type: $drawn"
done

[ $failed -eq 0 ] && echo "== The file types claim the editor's files and no others"
exit $failed
