#!/usr/bin/env bash
# Starts the program, built into build/. The first time it installs what is missing, configures
# and builds (scripts/setup.sh); after that it only brings the program up to date, without
# reconfiguring, and says nothing unless the build fails. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
    scripts/setup.sh
else
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    cmake --build build --target wavedemo >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
exec build/wavedemo "$@"
