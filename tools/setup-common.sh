# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by run.sh, test.sh and web.sh: installs the Debian packages that are missing, and
# configures and builds the project in a build folder, or the page in one of its own.

vorpel_install_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# vorpel_build DIR [CMAKE-OPTIONS...]: configures DIR once with the options, then builds it.
vorpel_build() {
    local dir=$1 jobs
    shift
    jobs=$(nproc 2>/dev/null || echo 2)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_WERROR=ON "$@"
    fi
    cmake --build "$dir" -j "$jobs"
}

# vorpel_build_web DIR NATIVE: configures DIR once for the browser with Emscripten, taking the
# data files and the texts' maker from the native build NATIVE, builds those there, then builds
# the page into DIR/page. Returns 77, having said why, when the machine cannot build the page at
# all: no Emscripten, or Debian's source packages of libpng and zlib cannot be fetched. Any other
# failure is the build's own.
vorpel_build_web() {
    local dir=$1 native jobs
    native=$(cd "$2" && pwd)
    jobs=$(nproc 2>/dev/null || echo 2)
    if ! command -v emcmake >/dev/null; then
        echo "The page cannot be built here: there is no Emscripten (Debian: emscripten node-acorn)." >&2
        return 77
    fi
    if ! web/debian_sources.sh "$dir/debian-sources" zlib libpng1.6; then
        echo "The page cannot be built here: Debian's source packages zlib and libpng1.6 cannot be fetched." >&2
        return 77
    fi
    cmake --build "$native" -j "$jobs" --target vorpel_data vorpel-make-texts || return
    # Emscripten's tools load Debian's acorn, which a Node.js that is not Debian's finds only so.
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
    if ! grep -q '^VORPEL_WEB_NATIVE:' "$dir/CMakeCache.txt" 2>/dev/null; then
        emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVORPEL_WERROR=ON -DVORPEL_WEB_NATIVE="$native" \
            >/dev/null || return
    fi
    cmake --build "$dir" -j "$jobs"
}

# What the editor and the converter need to be built. (The arrays are read by run.sh and test.sh.)
# shellcheck disable=SC2034
VORPEL_BUILD_PACKAGES=(build-essential cmake pkg-config ca-certificates libsdl2-dev libpng-dev libgif-dev)
# What the tests, benchmarks, window tests, fuzzers and the checks of the installed files need
# besides.
# shellcheck disable=SC2034
VORPEL_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils libxtst-dev clang-14 libclang-rt-14-dev
    x11-xkb-utils xkb-data openbox weston desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin
    xdg-utils man-db zlib1g-dev strace)
# What the page needs besides (web.sh): Emscripten, the parser its tools load, and Python's
# http.server to serve it.
# shellcheck disable=SC2034
VORPEL_WEB_PACKAGES=(emscripten node-acorn python3)
# What the tests of the page need besides: the browser and the JSON reader of their client.
# shellcheck disable=SC2034
VORPEL_WEB_TEST_PACKAGES=(chromium nlohmann-json3-dev)
