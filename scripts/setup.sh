#!/usr/bin/env bash
# Installs what the build needs where it can (Debian and Ubuntu), then configures and builds into
# build/. With "test" it also installs what the tests need: an X server for the end-to-end test,
# the tools that check the installation and the Debian package, every compiler the core alone is
# compiled with, and the browser tests' npm packages into build/tests/web/; with "package" what
# CPack needs to build that package; with "bench" what the benchmark needs (scripts/bench.sh);
# with "web" only what the web page needs (scripts/web.sh), building nothing; with "font" only
# what tools/make_font_subset.py needs to make the captions' font anew, building nothing. With
# "sanitize" it builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ instead; with "fuzz [seconds]" the core's fuzz
# targets with Clang into build-fuzz/, their tests running for the seconds given (30). With
# --no-build as the last argument it only installs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
if [ $# -gt 0 ] && [ "${!#}" = --no-build ]; then
    build=0
    set -- "${@:1:$#-1}"
fi

packages=(cmake g++ make qt6-base-dev libgl-dev fonts-wqy-microhei fonts-arphic-uming)
# The web page (scripts/web.sh) and its browser tests. Node.js may come from elsewhere, with npm
# of its own (Debian's npm would conflict with it): only what is missing is installed.
web_packages=(emscripten chromium python3)
command -v node >/dev/null 2>&1 || web_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
# The fuzz tests: Clang with libFuzzer.
fuzz_packages=(clang-14 libclang-rt-14-dev)
# The test of the core alone compiles it with every compiler of a face: besides g++ and em++,
# clang++ and MinGW-w64 (its POSIX-threads variant), which the Windows program is built with.
core_packages=(clang g++-mingw-w64-x86-64-posix)
# The Windows program (scripts/windows.sh), 64-bit and 32-bit, and its tests under Wine, which take
# screenshots with ImageMagick's import and read the clipboard with xclip.
windows_packages=(cmake g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix)
windows_test_packages=(g++-mingw-w64-i686-posix wine wine64 imagemagick xclip)
if [ "${1:-}" = test ]; then
    packages+=(xvfb xauth xdotool desktop-file-utils dpkg-dev file librsvg2-bin locales
        appstream lintian man-db)
    packages+=("${web_packages[@]}" "${fuzz_packages[@]}" "${core_packages[@]}")
    packages+=("${windows_test_packages[@]}")
    # The page's test in Firefox drives Debian's Firefox ESR; Ubuntu has Firefox only as a snap,
    # and there that test is skipped.
    grep -qx 'ID=debian' /etc/os-release 2>/dev/null && packages+=(firefox-esr)
elif [ "${1:-}" = fuzz ]; then
    packages+=("${fuzz_packages[@]}")
elif [ "${1:-}" = web ]; then
    packages=("${web_packages[@]}")
elif [ "${1:-}" = windows ]; then
    packages=("${windows_packages[@]}" "${windows_test_packages[@]}")
elif [ "${1:-}" = font ]; then
    packages=(python3 python3-fonttools fonts-noto-cjk)
elif [ "${1:-}" = package ]; then
    packages+=(dpkg-dev)
elif [ "${1:-}" = bench ]; then
    packages+=(libbenchmark-dev xvfb xauth xdotool x11-utils)
fi

if command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; then
    missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
elif ! command -v cmake >/dev/null 2>&1; then
    echo "Please install CMake, a C++17 compiler and the Qt 6 (6.2 or newer) development files;" >&2
    echo "for the tests also Xvfb, xdotool and Clang 14 with libFuzzer. Then run this again." >&2
    exit 1
fi

# The browser tests' npm packages, into the build folder: the source tree stays as it is.
if [ "${1:-}" = test ] && command -v npm >/dev/null 2>&1; then
    web_tests=build/tests/web
    mkdir -p "$web_tests"
    if ! cmp -s tests/web/package-lock.json "$web_tests/package-lock.json" ||
        [ ! -d "$web_tests/node_modules/playwright-core" ]; then
        cp tests/web/package.json tests/web/package-lock.json "$web_tests/"
        npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
    fi
fi

# The web page and the Windows program are built by their scripts alone; the font is made by its
# script.
if [ "${1:-}" = web ] || [ "${1:-}" = font ] || [ "${1:-}" = windows ] || [ "$build" = 0 ]; then
    exit 0
fi

jobs=(--parallel "$(nproc 2>/dev/null || echo 2)")
if [ "${1:-}" = sanitize ]; then
    # The asan preset: Debug, so that Q_ASSERT checks too, in Qt's inline code as in ours; -O1 with line tables
    # only, as the sanitizers advise: stacks name the line, at half the compile time of -O2 -g.
    cmake --preset asan >/dev/null
    cmake --build --preset asan "${jobs[@]}"
    exit 0
fi
if [ "${1:-}" = fuzz ]; then
    cmake --preset fuzz -DWAVEDEMO_FUZZ_SECONDS="${2:-30}" >/dev/null
    cmake --build --preset fuzz "${jobs[@]}"
    exit 0
fi

cmake --preset release >/dev/null
# The tests are built only when they are to run.
targets=(--target wavedemo)
[ "${1:-}" = test ] && targets=()
cmake --build build "${jobs[@]}" "${targets[@]}"
