# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by run.sh and test.sh: installs the Debian packages that are missing, and configures
# and builds the project in a build folder.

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
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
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

# What the editor and the converter need to be built. (The arrays are read by run.sh and test.sh.)
# shellcheck disable=SC2034
VORPEL_BUILD_PACKAGES=(build-essential cmake pkg-config ca-certificates libsdl2-dev libpng-dev libgif-dev)
# What the tests, benchmarks, window tests, fuzzers and the checks of the installed files need
# besides.
# shellcheck disable=SC2034
VORPEL_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils libxtst-dev clang-14 libclang-rt-14-dev
    x11-xkb-utils xkb-data openbox weston desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin
    xdg-utils man-db zlib1g-dev strace)
