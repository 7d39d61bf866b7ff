#!/usr/bin/env bash
# Runs one browser test file against the built page with node's test runner, driving the system's
# Chromium, or Debian's Firefox ESR, with the npm packages that scripts/setup.sh test installed
# into $WAVEDEMO_NODE_MODULES (no browser download). Exits 77, skipped, where any of them is
# missing.
#   run.sh PAGE TEST_FILE [chromium|firefox]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
test_file=$2
export WAVEDEMO_BROWSER=${3:-chromium}
case $WAVEDEMO_BROWSER in
chromium) browser=${CHROMIUM:-/usr/bin/chromium} ;;
firefox) browser=${FIREFOX:-/usr/bin/firefox-esr} ;;
*) echo "usage: $0 PAGE TEST_FILE [chromium|firefox]" >&2; exit 2 ;;
esac
for tool in node "$browser"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (scripts/setup.sh test installs it)"
        exit 77
    fi
done
for package in playwright-core puppeteer-core; do
    if [ ! -d "${WAVEDEMO_NODE_MODULES:-}/$package" ]; then
        echo "skipped: $package is not in ${WAVEDEMO_NODE_MODULES:-the build folder}" \
            "(scripts/setup.sh test installs it)"
        exit 77
    fi
done
export WAVEDEMO_PAGE=$page
exec node --test "$here/$test_file"
