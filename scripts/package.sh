#!/usr/bin/env bash
# Builds the Debian package wavedemo_<version>_<architecture>.deb into build-pkg/, or into the folder
# given, from the program built in build/ (installing what is missing, as scripts/run.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
cpack --config build/CPackConfig.cmake -B "${1:-build-pkg}"
