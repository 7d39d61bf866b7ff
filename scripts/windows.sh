#!/usr/bin/env bash
# Builds the Windows program with CMake's "windows" preset (MinGW-w64) into
# build-windows/wavedemo.exe, one portable file, and zips it with its short Chinese README
# (win/README.txt) into build-windows/wavedemo-windows.zip, for a USB stick or a download. Installs
# MinGW-w64 and Wine where they are missing.
#   --32           the 32-bit program instead (preset "windows-32"), into build-windows-32/ and
#                  wavedemo-windows-32.zip
#   --build-only   install nothing: where MinGW-w64 is missing, say so and exit 77 (the tests use
#                  this)
#   --out DIR      build into DIR instead
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
preset=windows
compiler=x86_64-w64-mingw32-g++-posix
out=''
while [ $# -gt 0 ]; do
    case $1 in
    --32) preset=windows-32 compiler=i686-w64-mingw32-g++-posix ;;
    --build-only) build_only=1 ;;
    --out) out=$2; shift ;;
    *) echo "usage: $0 [--32] [--build-only] [--out DIR]" >&2; exit 2 ;;
    esac
    shift
done
out=${out:-build-$preset}

if ! command -v "$compiler" >/dev/null 2>&1 ||
    { [ "$build_only" = 0 ] && ! command -v wine >/dev/null 2>&1; }; then
    if [ "$build_only" = 1 ]; then
        echo "skipped: MinGW-w64 is missing (scripts/setup.sh windows installs it)"
        exit 77
    fi
    scripts/setup.sh windows
fi
# Configured every time (a second or two), so a folder configured before the preset changed
# takes it up.
cmake --preset "$preset" -B "$out" >/dev/null
cmake --build "$out" --parallel "$(nproc 2>/dev/null || echo 2)"

# The README in the way Notepad on Windows 7 reads it too: UTF-8 with its mark, CRLF; its name in
# ASCII, which every unzipper reads alike.
out=$(cd "$out" && pwd)
name=wavedemo-$preset
package=$out/$name
rm -rf "$package" "$out/$name.zip"
mkdir -p "$package"
cp "$out/wavedemo.exe" "$package/"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' win/README.txt; } >"$package/README.txt"
(cd "$package" && cmake -E tar cf "$out/$name.zip" --format=zip wavedemo.exe README.txt)
size=$(($(stat -c %s "$out/wavedemo.exe") / 1024))
echo "built $out/wavedemo.exe ($size KB) and $out/$name.zip"
