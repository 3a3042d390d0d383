#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# debian_sources.sh FOLDER PACKAGE...: unpacks each Debian source package into FOLDER/PACKAGE,
# as the package registry this machine installs from serves it, with Debian's patches applied.
# The page's build compiles libpng and zlib for the browser from them. A package unpacked there
# before is kept as it is, so only the first build fetches anything.
#
# The machine's own configuration is left alone: the lists of source packages go into a private
# apt state inside FOLDER, made from the machine's package sources, so neither root nor a deb-src
# line of the machine's is needed. FOLDER/PACKAGE.version holds the version unpacked.
set -euo pipefail

folder=$1
shift
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

wanted=()
for package in "$@"; do
    [ -f "$folder/$package.version" ] || wanted+=("$package")
done
[ ${#wanted[@]} -eq 0 ] && exit 0

state=$folder/apt
rm -rf "$state"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d" "$state/unpacked"
trap 'rm -rf "$state"' EXIT

# The machine's sources, each for source packages instead of binary ones.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$file"
done >"$state/sources.list"
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*$/Types: deb-src/I' "$file" >"$state/sources.list.d/${file##*/}"
done

apt=(apt-get -q -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
    -o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/sources.list.d"
    -o Acquire::Retries=3)
# As root apt downloads as its own user, which cannot write into these folders; it would say so
# and download as root all the same.
[ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)

echo "Fetching Debian's source packages: ${wanted[*]}" >&2
# A source of the machine's that serves no source packages fails here alone; what matters is
# whether the packages can be had below.
"${apt[@]}" update >"$state/update.log" 2>&1 || true
if ! (cd "$state/unpacked" && "${apt[@]}" source "${wanted[@]}") >"$state/source.log" 2>&1; then
    cat "$state/update.log" "$state/source.log" >&2
    echo "Cannot fetch the Debian source packages ${wanted[*]}, of which the page builds its PNG code." >&2
    exit 1
fi

for package in "${wanted[@]}"; do
    dsc=$(find "$state/unpacked" -maxdepth 1 -name "${package}_*.dsc" | head -n 1)
    version=$(sed -n 's/^Version: //p' "$dsc")
    upstream=${version#*:}
    upstream=${upstream%-*}
    rm -rf "${folder:?}/$package"
    mv "$state/unpacked/$package-$upstream" "$folder/$package"
    echo "$version" >"$folder/$package.version"
done
