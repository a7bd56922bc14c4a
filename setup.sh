#!/usr/bin/env bash
# Sets up a Debian 12 machine for Lumora (installing the packages the build needs when they are
# missing), configures and builds, then runs the game or every test.
#
#   ./setup.sh run [lumora options]   build the development tree and start lumora
#   ./setup.sh test                   build the ci and asan trees and run the whole test suite in both,
#                                     then the fuzz harnesses for a bounded number of runs each
#   ./setup.sh bench                  build the ci tree and run the benchmarks
#   ./setup.sh                        just install and build the development tree
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    build-essential cmake ninja-build pkg-config git
    libglm-dev libfmt-dev libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # the player: window, drawing, text, pictures, sound files, and the fonts of the eight languages
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsndfile1-dev fonts-noto-core fonts-noto-cjk
    # the video cards' films
    libavcodec-dev libavformat-dev libswscale-dev
    # webcams (libv4l2 converts their formats) and the printable card set (PNG and PDF)
    libv4l-dev libcairo2-dev zlib1g-dev
    # the content's build steps: sounds, voices, videos and pictures; the marker codes of the cards
    sox espeak-ng ffmpeg librsvg2-bin libapriltag-dev fonts-dejavu-core
    # the format check of the test run; the fuzz harnesses of the file readers (clang's libFuzzer)
    clang-format clang libclang-rt-14-dev
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "setup: installing ${missing[*]}"
    local run=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            run=(sudo)
        else
            echo "setup: these packages are missing and this is not root, nor is sudo available: ${missing[*]}" >&2
            exit 1
        fi
    fi
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Every C++ file of the repository as its .clang-format writes it; the test run fails otherwise.
check_format() {
    if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        echo "setup: not a git checkout, the format check is skipped"
        return 0
    fi
    local files=()
    mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c')
    if ! clang-format --dry-run -Werror "${files[@]}"; then
        echo "setup: the files above are not formatted: run clang-format -i on them" >&2
        exit 1
    fi
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

jobs=$(nproc 2>/dev/null || echo 2)

mode=${1:-build}
[ $# -gt 0 ] && shift
# OpenCV contrib only for the benchmark (OpenCV's ArUco-3 detector, measured beside ours).
if [ "$mode" = bench ]; then
    packages+=(libopencv-contrib-dev)
fi
install_missing
case "$mode" in
    run)
        build dev
        exec ./build/dev/lumora "$@"
        ;;
    test)
        check_format
        for preset in ci asan; do
            echo "setup: testing the $preset build"
            build "$preset"
            ctest --preset "$preset" -j "$jobs"
        done
        echo "setup: fuzzing the file readers"
        build fuzz
        ctest --preset fuzz -j "$jobs"
        ;;
    bench)
        build ci
        exec ./build/ci/lumora_bench "$@"
        ;;
    build)
        build dev
        ;;
    *)
        echo "usage: ./setup.sh [run|test|bench|build]" >&2
        exit 2
        ;;
esac
