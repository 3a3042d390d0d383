#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Vorpel with its tests and benchmarks and runs all the tests, installing whatever the
# machine lacks first.
set -euo pipefail
# Started with an empty environment (env -i), the shell's own default PATH is not exported, and
# CMake cannot find its modules without one.
export PATH="${PATH:-/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin}"
cd "$(dirname "$0")"
. tools/setup-common.sh

vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}" "${VORPEL_TEST_PACKAGES[@]}"
tools/check-includes.sh
tools/check-texts.sh
vorpel_build build
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
tools/run-checks.sh
