#!/usr/bin/env bash
# Set-up, build and start of Tramoya on Debian 12.
#   ./tramoya.sh run [SCENE]   installs what is missing, builds, starts the editor
#   ./tramoya.sh test          installs what is missing, builds, runs every test
set -euo pipefail
cd "$(dirname "$0")"

PAQUETES=(build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev libxml2-utils xvfb xauth zlib1g-dev view3dscene
          libcoin-dev libegl-dev libegl-mesa0 libgl1-mesa-dri)
# Only for the tests: clang with libFuzzer for the fuzz target; the checkers of the menu
# entry and the file types.
PAQUETES_PRUEBA=(clang libclang-rt-14-dev desktop-file-utils shared-mime-info)
BUILD=${TRAMOYA_BUILD:-build}

instalar() {
    local faltan=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
    done
    [ ${#faltan[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${faltan[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${faltan[@]}"
}

construir() {
    [ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD" "$@"
}

case "${1:-}" in
run)
    instalar "${PAQUETES[@]}"
    construir --target tramoya
    shift
    exec "$BUILD/bin/tramoya" "$@"
    ;;
test)
    instalar "${PAQUETES[@]}" "${PAQUETES_PRUEBA[@]}"
    construir
    cd "$BUILD"
    ctest --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 run [SCENE] | test" >&2
    exit 2
    ;;
esac
