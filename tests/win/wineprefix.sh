#!/usr/bin/env bash
# Makes the tests' private Wine prefix ($WINEPREFIX, in the build folder), once: its first start
# takes a while. Skipped, with the reason, where Wine is missing or cannot start.
# Usage: wineprefix.sh <wine>
set -uo pipefail
wine=${1:-}
if [ -z "$wine" ] || ! command -v "$wine" >/dev/null; then
    echo "skipped: Wine is missing (scripts/setup.sh test installs it)"
    exit 77
fi
if [ -f "$WINEPREFIX/system.reg" ]; then
    echo "the Wine prefix $WINEPREFIX is there"
    exit 0
fi
# Without a display, so that no window of Wine's own start-up shows anywhere. The registry is
# written as Wine's server ends, a few seconds after the last program.
wineserver=$(command -v wineserver) ||
    wineserver=$(dirname "$(readlink -f "$(command -v "$wine")")")/wineserver
DISPLAY= timeout 240 "$wine" wineboot --init >/dev/null 2>&1
timeout 60 "$wineserver" -w 2>/dev/null
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX"
    echo "skipped: Wine cannot start here (wineboot failed)"
    exit 77
fi
echo "made the Wine prefix $WINEPREFIX"
