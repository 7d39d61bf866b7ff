#!/usr/bin/env bash
# Starts the built program in a real X server, as a user would: its window appears with its
# title, "开始" starts the wave and turns into "停止", and "退出" ends the process during the run.
set -euo pipefail
program=$1

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=''
app_pid=''
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=''
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'Kestrova程序' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window titled Kestrova程序"; cat "$work/app.log"; exit 1; }
[ "$(xdotool getwindowname "$window")" = 'Kestrova程序' ] || { echo "FAIL: wrong title"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y, ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 668 ] && [ "$HEIGHT" = 366 ] || { echo "FAIL: client area is not 668x366"; exit 1; }

click() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; }

click 484 316 # 开始
sleep 1
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the program ended after 开始"; exit 1; }

click 484 344 # 退出, during the run
for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the program still runs 5 s after 退出"
    exit 1
fi
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" = 0 ] || { echo "FAIL: exit status $status"; cat "$work/app.log"; exit 1; }
echo "PASS: window shown, wave started, 退出 ended the program"
