#!/usr/bin/env bash
# Builds the web page (installing what is missing) into build-web/wavedemo-web/index.html, one
# self-contained file that works offline, from any static server or opened straight from disk;
# writes build-web/wavedemo-web.zip of that folder for handing out; then serves it on a local port
# for a try-out.
#   --build-only   stop after building (the tests use this)
#   --out DIR      build into DIR instead of build-web
#   --port N       serve on port N (default: $WAVEDEMO_WEB_PORT, else 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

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

command -v em++ >/dev/null 2>&1 || scripts/setup.sh web
# Debian's emscripten finds its JavaScript tools (acorn, for Asyncify at -Oz) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p "$out"
out=$(cd "$out" && pwd)
page=$out/wavedemo-web
rm -rf "$page"
mkdir -p "$page"
# The window's controls are written into the page from the core's layout by a host program; the
# program's icon goes into the page as the favicon.
g++ -std=c++17 -O1 -Wall -Wextra -Wpedantic -Werror -I"$source_dir" \
    "$source_dir/core/windowlayout.cpp" "$source_dir/web/pagegen.cpp" -o "$out/pagegen"
"$out/pagegen" "$source_dir/web/page.html" "$out/page-with-window.html"
sed "s|@ICON_PNG_BASE64@|$(base64 -w0 "$source_dir/app/icons/wavedemo.png")|" \
    "$out/page-with-window.html" >"$out/shell.html"
# Asyncify lets a frame's wait hand the browser back control; its stack holds the C++ frames of
# clicks nested up to WaveDemo::kMaxNesting. SINGLE_FILE embeds the WebAssembly in the page.
em++ -std=c++17 -Oz -Wall -Wextra -Wpedantic -Werror -I"$source_dir" \
    "$source_dir"/core/*.cpp "$source_dir/web/webwindow.cpp" \
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sSINGLE_FILE -sENVIRONMENT=web -sMINIFY_HTML=0 \
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free \
    --shell-file "$out/shell.html" -o "$page/index.html"
rm -f "$out/wavedemo-web.zip"
(cd "$out" && python3 -m zipfile -c wavedemo-web.zip wavedemo-web/)
echo "Built $page/index.html ($(wc -c <"$page/index.html") bytes) and $out/wavedemo-web.zip"

[ "$build_only" = 1 ] && exit 0
echo "Serving the page at http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
