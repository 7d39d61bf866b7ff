#!/usr/bin/env bash
# Runs one browser test file against the built page: installs the test's npm packages (no
# browser download: the tests drive the system's Chromium), then node's test runner.
#   run.sh PAGE TEST_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
test_file=$2
for tool in node npm "${CHROMIUM:-/usr/bin/chromium}"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (scripts/setup.sh test installs it)"
        exit 77
    fi
done
if [ ! -f "$here/node_modules/.package-lock.json" ] ||
    [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    # Serialised: the tests' CTest processes may start together.
    flock "$here/package.json" npm ci --prefix "$here" --no-audit --no-fund --loglevel=error
fi
export WAVEDEMO_PAGE=$page
exec node --test "$here/$test_file"
