#!/usr/bin/env bash
# The core needs nothing but the C++ standard library: no source of it includes Qt or a folder
# above it, no header Qt ships took part in its desktop build, and it compiles warning-free with
# the WebAssembly compiler, where there is no Qt at all: the page's build (scripts/web.sh, the
# test web/build) compiled it with em++ and -Werror.
# Usage: standalone.sh <source dir> <desktop build dir> <web build dir>
set -euo pipefail
source=$1 build=$2 web=$3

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

if ! command -v emcmake >/dev/null; then
    echo "skipped: emscripten is missing (scripts/setup.sh test installs it)"
    exit 77
fi
flags=$web/core/CMakeFiles/wavecore.dir/flags.make
[ -f "$flags" ] && [ -f "$web/core/libwavecore.a" ] ||
    fail "no WebAssembly build of the core in $web"
grep -q 'em++' "$flags" || fail "not built with em++"
grep -q -- '-Werror' "$flags" || fail "not built with -Werror"
echo "PASS: the core builds without Qt, also with em++ ($(em++ --version | head -n 1))"
