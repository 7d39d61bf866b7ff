#!/usr/bin/env bash
# The core needs nothing but the C++ standard library: no source of it includes Qt or a folder
# above it, no header Qt ships took part in its desktop build, and every file of it compiles
# warning-free with each compiler a face is built with: GCC and Clang for the desktop, em++ for
# the web page and MinGW-w64 (its POSIX-threads variant) for Windows. Each header is compiled on
# its own too, so none leans on what another standard library happens to include. A compiler
# that is missing is skipped, with its name; the test then counts as skipped, not passed.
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

units=$(mktemp -d)
trap 'rm -rf "$units"' EXIT
for header in "$source"/core/*.h; do
    name=$(basename "$header" .h)
    printf '#include "core/%s.h"\n' "$name" >"$units/header_$name.cpp"
done

# Each compiler with the package that brings it.
compilers=(g++:g++ clang++:clang em++:emscripten
    x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix)
flags=(-std=c++17 -Wall -Wextra -Wpedantic -Werror -I"$source")
failed=()
skipped=()
for entry in "${compilers[@]}"; do
    compiler=${entry%%:*} package=${entry#*:}
    if ! command -v "$compiler" >/dev/null; then
        echo "skipped $compiler: missing (package $package; scripts/setup.sh test installs it)"
        skipped+=("$compiler")
        continue
    fi
    # The sources as the builds compile them, optimised, so the warnings of the optimiser count;
    # the objects land in the scratch folder.
    if (cd "$units" && "$compiler" "${flags[@]}" -O2 -c "$source"/core/*.cpp &&
        "$compiler" "${flags[@]}" -fsyntax-only header_*.cpp); then
        echo "compiled every file of the core with $compiler ($("$compiler" --version | head -n 1))"
    else
        failed+=("$compiler")
    fi
done
[ ${#failed[@]} -eq 0 ] || fail "the core does not compile cleanly with ${failed[*]}"
[ ${#skipped[@]} -eq 0 ] || exit 77
echo "PASS: the core builds without Qt, with ${compilers[*]%%:*}"
