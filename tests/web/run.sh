#!/usr/bin/env bash
# Runs one browser test file against the built page with node's test runner, driving the system's
# Chromium with the npm packages that scripts/setup.sh test installed into $WAVEDEMO_NODE_MODULES
# (no browser download). Exits 77, skipped, where any of them is missing.
#   run.sh PAGE TEST_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
test_file=$2
for tool in node "${CHROMIUM:-/usr/bin/chromium}"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (scripts/setup.sh test installs it)"
        exit 77
    fi
done
if [ ! -d "${WAVEDEMO_NODE_MODULES:-}/playwright-core" ]; then
    echo "skipped: playwright-core is not in ${WAVEDEMO_NODE_MODULES:-the build folder}" \
        "(scripts/setup.sh test installs it)"
    exit 77
fi
export WAVEDEMO_PAGE=$page
exec node --test "$here/$test_file"
