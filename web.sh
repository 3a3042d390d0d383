#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page (build-web/wasm/page, a static folder any web server can host) and serves it on
# 127.0.0.1 with Python's http.server, installing whatever the machine lacks first. The data
# files (icons, splash, sample pictures) and the texts' tables come from a native build of the
# tools in build-web/native. VORPEL_PORT sets the port (8000; 0 takes a free one).
set -euo pipefail
export PATH="${PATH:-/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin}"
cd "$(dirname "$0")"
. tools/setup-common.sh

vorpel_install_packages "${VORPEL_BUILD_PACKAGES[@]}" "${VORPEL_WEB_PACKAGES[@]}"
if [ ! -f build-web/native/CMakeCache.txt ]; then
    cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVORPEL_BENCHMARKS=OFF \
        >/dev/null
fi
vorpel_build_web build-web/wasm build-web/native
echo "The page is in build-web/wasm/page; serving it (Ctrl+C ends):"
exec python3 web/serve.py build-web/wasm/page --port "${VORPEL_PORT:-8000}"
