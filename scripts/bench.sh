#!/usr/bin/env bash
# Builds the benchmark into build-bench/ (installing what is missing) and runs it: what a frame
# costs against one fill of the surface, at device pixel ratio 1 and 2; then the real program in
# an X server of its own: start-up, resident memory, CPU time and frame rate of a transverse run.
# Arguments go to the frame-cost benchmark, e.g. --benchmark_filter=defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DWAVEDEMO_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --parallel "$(nproc 2>/dev/null || echo 2)" >/dev/null

echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
build-bench/bench/framecost "$@"
echo
bench/realwindow.sh build-bench
