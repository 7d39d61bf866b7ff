#!/usr/bin/env bash
# The web page against the desktop program, side by side in one run (bench/webbench.mjs): frames
# per second, each one's share of a core, Chromium's CPU per frame by process and how a page
# frame's script time splits, for each run of bench/runcases.json; printed as tables.
# Builds the probe into $WAVEDEMO_BENCH_BUILD (default build-bench/, configured as
# scripts/bench.sh does) and the page into its web/ folder.
#   scripts/bench-web.sh [--seconds S] [--repeats R]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WAVEDEMO_BENCH_BUILD:-build-bench}
scripts/setup.sh bench --no-build >/dev/null
scripts/setup.sh web --no-build >/dev/null # node, npm, emscripten and Chromium
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWAVEDEMO_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target runprobe plainwindow >/dev/null
scripts/web.sh --build-only --out "$build/web" >/dev/null
# Playwright for driving Chromium, in the build folder as the browser tests have it.
packages=$build/tests/web
mkdir -p "$packages"
if ! cmp -s tests/web/package-lock.json "$packages/package-lock.json" ||
    [ ! -d "$packages/node_modules/playwright-core" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$packages/"
    npm ci --prefix "$packages" --no-audit --no-fund --loglevel=error
fi
export WAVEDEMO_NODE_MODULES=$PWD/$packages/node_modules

echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
WAVEDEMO_PAGE=$PWD/$build/web/wavedemo-web/index.html exec xvfb-run --auto-servernum \
    --server-args="-screen 0 1600x1200x24 -nolisten tcp" \
    node bench/webbench.mjs "$build/bench/runprobe" "$build/bench/plainwindow" "$@"
