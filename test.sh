#!/usr/bin/env bash
# Builds Vorpel and runs all its tests, installing whatever the machine lacks first.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup-common.sh

vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}" xvfb xauth xdotool x11-utils clang-14 libclang-rt-14-dev x11-xkb-utils xkb-data openbox
vorpel_build
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
tools/run-checks.sh
