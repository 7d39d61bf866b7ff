#!/usr/bin/env bash
# The real program in an X server of its own (Xvfb, no window manager), at device pixel ratio 1
# and 2 (QT_SCALE_FACTOR): the time from its launch until the X server maps its window, its
# resident memory, and its CPU time over 10 s of a transverse run at the defaults, read from
# /proc. The frame rate comes from runprobe, the same window with a stopwatch on its frames,
# started and clicked the same way; it also times the window's first paint.
# Usage: bench/realwindow.sh BUILD_DIR (built with -DWAVEDEMO_BENCHMARKS=ON)
set -euo pipefail
export LC_ALL=C
# An X server of its own, on a free display.
if [ -z "${WAVEDEMO_REALWINDOW_DISPLAY:-}" ]; then
    WAVEDEMO_REALWINDOW_DISPLAY=1 exec xvfb-run --auto-servernum \
        --server-args="-screen 0 1600x1200x24 -nolisten tcp" "$0" "$@"
fi
build=$(cd "$1" && pwd)
wavedemo=$build/wavedemo
probe=$build/bench/runprobe
ticks=$(getconf CLK_TCK)
launches=5

workdir=$(mktemp -d)
app=
cleanup() {
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT

# Milliseconds between two EPOCHREALTIME readings.
elapsedMs() {
    awk -v from="$1" -v to="$2" 'BEGIN { printf "%.0f", (to - from) * 1000 }'
}

# Launches the program, leaves it running as $app and sets $mappedMs to the milliseconds until
# the X server mapped its window.
launchUntilMapped() {
    coproc XEV { exec stdbuf -oL xev -root -event substructure; }
    local xev=$XEV_PID
    sleep 0.3 # xev has selected the root window's events
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 &
    app=$!
    local line mapped=
    while read -r -t 20 line <&"${XEV[0]}"; do
        if [[ $line == MapNotify* ]]; then
            mapped=1
            break
        fi
    done
    if [ -z "$mapped" ]; then
        echo "$1 showed no window within 20 s" >&2
        exit 1
    fi
    local end=$EPOCHREALTIME
    kill "$xev" 2>/dev/null || true
    wait "$xev" 2>/dev/null || true
    mappedMs=$(elapsedMs "$start" "$end")
}

stopApp() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

# A click on "开始" at its centre in the window, in device pixels.
clickStart() {
    local scale=$1 window
    window=$(xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
    xdotool mousemove --window "$window" $((484 * scale)) $((316 * scale)) click 1
}

cpuTicks() {
    local fields
    read -r -a fields <"/proc/$1/stat"
    echo $((fields[13] + fields[14]))
}

statusField() {
    awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"
}

for scale in 1 2; do
    export QT_SCALE_FACTOR=$scale
    echo "Real window at device pixel ratio $scale (Xvfb 1600x1200x24, no window manager):"

    times=()
    for _ in $(seq "$launches"); do
        launchUntilMapped "$wavedemo"
        stopApp
        times+=("$mappedMs")
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((launches + 1) / 2))p")
    echo "  start-up to a mapped window: ${times[0]} ms the first time, ${median} ms the median" \
        "of $launches launches (${times[*]})"

    launchUntilMapped "$wavedemo"
    clickStart "$scale"
    sleep 1
    ticksBefore=$(cpuTicks "$app")
    switchesBefore=$(statusField "$app" voluntary_ctxt_switches)
    start=$EPOCHREALTIME
    sleep 10
    ticksAfter=$(cpuTicks "$app")
    switchesAfter=$(statusField "$app" voluntary_ctxt_switches)
    end=$EPOCHREALTIME
    rss=$(statusField "$app" VmRSS)
    peak=$(statusField "$app" VmHWM)
    stopApp
    awk -v ticks=$((ticksAfter - ticksBefore)) -v hz="$ticks" -v from="$start" -v to="$end" \
        -v switches=$((switchesAfter - switchesBefore)) -v rss="$rss" -v peak="$peak" 'BEGIN {
            seconds = to - from
            printf "  wavedemo, transverse run at the defaults: %.1f %% of one core over %.1f s " \
                "(%.0f wake-ups a second); resident %.1f MB, peak %.1f MB\n",
                100 * ticks / hz / seconds, seconds, switches / seconds, rss / 1024, peak / 1024
            if (switches / seconds < 30)
                print "  WARNING: the run did not seem to animate"
        }'

    WAVEDEMO_LAUNCHED_AT=$EPOCHREALTIME "$probe" >"$workdir/probe.log" 2>/dev/null &
    app=$!
    clickStart "$scale"
    wait "$app" || true
    app=
    sed 's/^/  runprobe, /' "$workdir/probe.log"
done
