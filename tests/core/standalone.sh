#!/usr/bin/env bash
# The core needs nothing but the C++ standard library: no source of it includes Qt or a folder
# above it, no header Qt ships took part in its desktop build, and it compiles warning-free with
# the WebAssembly compiler, where there is no Qt at all.
# Usage: standalone.sh <source dir> <desktop build dir>
set -euo pipefail
source=$1 build=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if grep -nE '#include *[<"](Q|app/|web/|tests/)' "$source"/core/*.h "$source"/core/*.cpp; then
    fail "the core includes Qt or a folder above it"
fi
depfiles=("$build"/core/CMakeFiles/wavecore.dir/*.o.d)
[ -e "${depfiles[0]}" ] || fail "no dependency files of the core's desktop build in $build"
if grep -l -i 'qt' "${depfiles[@]}"; then fail "a Qt header took part in the core's build"; fi
echo "the core's desktop build read no Qt header"

command -v emcmake >/dev/null || fail "emscripten is missing (scripts/setup.sh test installs it)"
# Debian's emscripten finds its JavaScript helpers there when node comes from elsewhere.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
work=$(mktemp -d "${TMPDIR:-/tmp}/wavecore-wasm-XXXXXX")
trap 'rm -rf "$work"' EXIT
emcmake cmake -S "$source" -B "$work" -DWAVEDEMO_DESKTOP=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-Werror >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "emcmake could not configure the core"; }
cmake --build "$work" --target wavecore >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "em++ could not build the core"; }
grep -q 'em++' "$work/core/CMakeFiles/wavecore.dir/flags.make" || fail "not built with em++"
echo "PASS: the core builds without Qt, also with em++ ($(em++ --version | head -n 1))"
