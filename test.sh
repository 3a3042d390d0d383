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

# VORPEL_WEB=0 leaves the page and its browser tests out (they then report SKIPPED). A machine
# that cannot have the page's toolchain, its browser or Debian's source packages it builds libpng
# from skips them too, saying so, rather than failing the run.
web=${VORPEL_WEB:-1}
vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}" "${VORPEL_TEST_PACKAGES[@]}"
if [ "$web" = 1 ]; then
    vorpel_install_packages "${VORPEL_WEB_PACKAGES[@]}" ||
        echo "SKIPPED: the page: its toolchain (${VORPEL_WEB_PACKAGES[*]}) cannot be installed here"
    vorpel_install_packages "${VORPEL_WEB_TEST_PACKAGES[@]}" ||
        echo "SKIPPED: the page's tests: ${VORPEL_WEB_TEST_PACKAGES[*]} cannot be installed here"
fi
tools/check-includes.sh
tools/check-texts.sh
vorpel_build build
if [ "$web" = 1 ]; then
    status=0
    vorpel_build_web build/web build || status=$?
    if [ "$status" -eq 77 ]; then
        echo "SKIPPED: the page and its browser tests (see above)"
        web=0
    elif [ "$status" -ne 0 ]; then
        exit "$status"
    fi
fi
# Without a page of this run's the browser tests skip, rather than load an older one.
[ "$web" = 1 ] || rm -rf build/web/page
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
tools/run-checks.sh
