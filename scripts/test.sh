#!/usr/bin/env bash
# Builds the program and its tests (installing what is missing) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cd build
ctest --output-on-failure --timeout 300
