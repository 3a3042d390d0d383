# Shared by run.sh and test.sh: installs the Debian packages that are missing, and configures
# and builds the project in build/.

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

vorpel_build() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_WERROR=ON "$@"
    fi
    cmake --build build -j "$jobs"
}

VORPEL_BUILD_PACKAGES=(build-essential cmake pkg-config ca-certificates libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev)
