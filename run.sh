#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the editor and the converter (no tests, no benchmarks) in build-run/, installs them
# under build-run/stage and starts the editor in the folder pictures/, which holds the sample
# pictures from the first run on.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup-common.sh

vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}"
vorpel_build build-run -DBUILD_TESTING=OFF -DVORPEL_BENCHMARKS=OFF
cmake --install build-run --prefix build-run/stage > /dev/null

mkdir -p pictures
for sample in build-run/stage/share/vorpel/samples/*; do
    [ -e "$sample" ] || continue
    [ -e "pictures/$(basename "$sample")" ] || cp "$sample" pictures/
done
cd pictures
exec ../build-run/stage/bin/vorpel
