#!/usr/bin/env bash
# Builds Vorpel with its tests and benchmarks and runs all the tests, installing whatever the
# machine lacks first.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup-common.sh

vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}" "${VORPEL_TEST_PACKAGES[@]}"
tools/check-includes.sh
vorpel_build build
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
tools/run-checks.sh
