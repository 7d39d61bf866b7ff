#!/usr/bin/env bash
# Builds the program and its tests (installing what is missing) and runs every test headless; then
# the unit and widget tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/, and the fuzz tests for 30 s each, built with Clang into build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
ctest --test-dir build --output-on-failure --timeout 300
scripts/setup.sh sanitize
ctest --test-dir build-asan --output-on-failure --timeout 300
scripts/setup.sh fuzz
ctest --test-dir build-fuzz --output-on-failure
