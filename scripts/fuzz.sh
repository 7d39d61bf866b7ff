#!/usr/bin/env bash
# Fuzzes for longer than the test command does: builds the fuzz targets into build-fuzz/ (installing
# what is missing) and runs each for the seconds given, 600 by default, showing libFuzzer's
# progress. Inputs that reach new code are kept in build-fuzz/fuzz/corpus/ for the next run; one
# that breaks a property is saved as build-fuzz/fuzz/crash-*, replayed by passing it to the target,
# e.g. build-fuzz/fuzz/numbertext_fuzz build-fuzz/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh [seconds]" >&2; exit 2; }
scripts/setup.sh fuzz "$seconds"
ctest --test-dir build-fuzz --verbose
