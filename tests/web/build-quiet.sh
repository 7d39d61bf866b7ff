#!/usr/bin/env bash
# Builds the page again once it is up to date: scripts/web.sh then says nothing at all.
#   build-quiet.sh OUT     (the folder the page was built into)
set -uo pipefail
said=$("$(dirname "$0")/../../scripts/web.sh" --build-only --out "$1" 2>&1) || exit $?
[ -z "$said" ] && exit 0
printf '%s\n' "$said"
echo "--- said the above with nothing to build"
exit 1
