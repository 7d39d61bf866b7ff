#!/usr/bin/env bash
# Builds the web page (installing what is missing) with CMake's "web" preset into
# build-web/wavedemo-web/index.html, one self-contained file that works offline, from any static
# server or opened straight from disk; writes build-web/wavedemo-web.zip of that folder for handing
# out; then serves it on a local port for a try-out.
#   --build-only   stop after building, and install nothing: where emscripten is missing, say so
#                  and exit 77 (the tests use this); where the page is up to date, say nothing
#   --out DIR      build into DIR instead of build-web
#   --port N       serve on port N (default: $WAVEDEMO_WEB_PORT, else 8080), or on a free port
#                  where that one is taken
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
out=build-web
port=${WAVEDEMO_WEB_PORT:-8080}
while [ $# -gt 0 ]; do
    case $1 in
    --build-only) build_only=1 ;;
    --out) out=$2; shift ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--build-only] [--out DIR] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

if ! command -v em++ >/dev/null 2>&1; then
    if [ "$build_only" = 1 ]; then
        echo "skipped: emscripten is missing (scripts/setup.sh web installs it)"
        exit 77
    fi
    scripts/setup.sh web
fi
# The "web" preset of CMakePresets.json, into the folder given; configured every time (a second or
# two, nothing rebuilt), so a folder configured before the preset changed takes it up.
cmake --preset web -B "$out" >/dev/null
# Quiet where there is nothing to do: make's lines of targets already up to date are left out,
# and the page is named only when built anew. Errors, on stderr, all show.
out=$(cd "$out" && pwd)
page=$out/wavedemo-web
built=$(stat -c %y "$page/index.html" 2>/dev/null || true)
cmake --build "$out" --target page | { grep -v '^\[ *[0-9]*%\] Built target ' || true; }
[ "$(stat -c %y "$page/index.html")" = "$built" ] ||
    echo "Built $page/index.html ($(wc -c <"$page/index.html") bytes) and $out/wavedemo-web.zip"

[ "$build_only" = 1 ] && exit 0
# The port asked for, or any free one where that is taken.
free_port=$(python3 - "$port" <<'PY'
import socket, sys
def bound(port):
    with socket.socket() as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            s.bind(("127.0.0.1", port))
        except OSError:
            return None
        return s.getsockname()[1]
print(bound(int(sys.argv[1])) or bound(0))
PY
)
[ "$free_port" = "$port" ] || echo "Port $port is taken: serving on port $free_port instead."
echo "Serving the page at http://127.0.0.1:$free_port/ (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$free_port"
