#!/usr/bin/env bash
# The program is one portable file: at most 1.5 MB, it needs no DLL but those every Windows from 7
# on has (the compiler's C++ and threads libraries are linked in), and it calls nothing that
# Windows 7 lacks unless it looks it up as it runs (the per-monitor scaling of Windows 10).
# Its resources say that it draws for each monitor's own scale, and give its version.
# Usage: portable.sh <objdump> <wavedemo.exe> <version>
set -euo pipefail
objdump=$1 program=$2 version=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

size=$(stat -c %s "$program")
[ "$size" -le $((1536 * 1024)) ] || fail "the program is $size bytes, more than 1.5 MB"
echo "the program is $((size / 1024)) KB"

imports=$("$objdump" -p "$program")
windows_dlls='^(kernel32|user32|gdi32|gdiplus|comctl32|winmm|ole32|shell32|msvcrt|advapi32)\.dll$'
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$imports" | tr 'A-Z' 'a-z')
others=$(grep -vE "$windows_dlls" <<<"$dlls" || true)
[ -z "$others" ] || fail "the program needs DLLs that Windows does not have: $others"
echo "it needs only Windows' own DLLs: $(tr '\n' ' ' <<<"$dlls")"

# Windows 8 and 10 calls, which Windows 7 refuses to start a program for.
newer='GetSystemTimePreciseAsFileTime|GetDpiForWindow|GetDpiForMonitor|AdjustWindowRectExForDpi|SetThreadDpiAwarenessContext|SetProcessDpiAwarenessContext|CreateFile2'
found=$(grep -oE "\s($newer)\s*$" <<<"$imports" || true)
[ -z "$found" ] || fail "the program imports what Windows 7 lacks: $found"
# What Windows reads from the file itself: drawn for each monitor's scale, and its version.
grep -q 'PerMonitorV2' "$program" || fail "no per-monitor scaling in the program's manifest"
strings -e l "$program" | grep -qx "$version" || fail "no version $version in the program's resources"
echo "PASS: one portable file for Windows 7 and newer, version $version, drawn for each monitor"
