#!/usr/bin/env bash
# Builds Vorpel, installs it under build/stage and starts it in the folder pictures/, which
# holds the sample pictures from the first run on.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup-common.sh

vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}"
vorpel_build
cmake --install build --prefix build/stage > /dev/null

mkdir -p pictures
for sample in build/stage/share/vorpel/samples/*; do
    [ -e "$sample" ] || continue
    [ -e "pictures/$(basename "$sample")" ] || cp "$sample" pictures/
done
cd pictures
exec ../build/stage/bin/vorpel
