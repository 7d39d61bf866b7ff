#!/usr/bin/env bash
# Starts the Windows program under Wine in a private X server and uses it as a person would, with
# the mouse and the keyboard: the stop frame's dots stand where the core draws them, a stepper
# changes its box, Alt+K freezes the picture and Alt+K again moves it on, and "退出" ends the
# program with status 0. Skipped (77), with the reason, where Wine, Xvfb or xdotool are missing.
# Usage: wavedemo_wine_e2e.sh <wine> <wavedemo.exe> <layoutfacts.exe> <stopframe.exe>
set -euo pipefail
wine=$1 program=$2 layoutfacts=$3 stopframe=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in "$wine" Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || {
        echo "skipped: $tool is missing (scripts/setup.sh test installs it)"
        exit 77
    }
done

work=$(mktemp -d)
xvfb_pid='' app_pid=''
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../xserver.sh"
start_xvfb
# Wine's programs of one prefix share a session, whose display is that of the first: a test before
# this one may have left one without a display, which ends a few seconds after its last program.
wineserver=$(command -v wineserver) ||
    wineserver=$(dirname "$(readlink -f "$(command -v "$wine")")")/wineserver
"$wineserver" -w 2>/dev/null || true

# The layout and the stop frame, from the core, printed by its own programs under Wine.
eval "$("$wine" "$layoutfacts" | tr -d '\r')"
eval "$("$wine" "$stopframe" | tr -d '\r')"
[ "$(wc -w <<<"$stop_dots")" = 55 ] || fail "the core's stop frame has $(wc -w <<<"$stop_dots") dots"

echo "== the window"
"$wine" "$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=''
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name 'Kestrova程序' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled Kestrova程序 after 30 s: $(cat "$work/app.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x$HEIGHT" = "${window_width}x$window_height" ] ||
    fail "client area is ${WIDTH}x$HEIGHT, not ${window_width}x$window_height"

click() {
    read -r x y <<<"$1"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
# The client area as raw RGB into $work/$1.rgb, once the program has had time to draw.
shot() {
    sleep "${2:-0.5}"
    import -window "$window" -depth 8 "rgb:$work/$1.rgb"
}
# Compares a rectangle "left top width height" of two shots: prints "same" or "different".
compare() {
    python3 - "$work/$1.rgb" "$work/$2.rgb" "$WIDTH" $3 <<'PY'
import sys
a, b = (open(name, "rb").read() for name in sys.argv[1:3])
width, left, top, w, h = map(int, sys.argv[3:])
rows = [(top + y) * width * 3 for y in range(h)]
same = all(a[r + left * 3:r + (left + w) * 3] == b[r + left * 3:r + (left + w) * 3] for r in rows)
print("same" if same else "different")
PY
}
surface="30 26 600 250" # inside the axes, where the wave is drawn

echo "== a run: the picture moves"
click "$centre_Command1" # 开始
shot moving1 1
shot moving2 0.3
[ "$(compare moving1 moving2 "$surface")" = different ] || fail "the picture does not move in a run"

echo "== Alt+K freezes the picture, and Alt+K again moves it on"
xdotool key alt+k
shot paused1
shot paused2
[ "$(compare paused1 paused2 "$surface")" = same ] || fail "the picture moves after Alt+K"
[ "$(compare moving2 paused2 "$pauseSign")" = different ] || fail "no pause sign after Alt+K"
xdotool key alt+k
shot going1
shot going2 0.3
[ "$(compare going1 going2 "$surface")" = different ] || fail "the picture stays after Alt+K again"

echo "== the stop frame's 55 blue dots where the core draws them"
click "$centre_Command1" # 停止
shot stopped
python3 - "$work/stopped.rgb" "$WIDTH" "$HEIGHT" "$stop_dots" <<'PY' || fail "the stop frame"
import sys
pixels = open(sys.argv[1], "rb").read()
width, height = int(sys.argv[2]), int(sys.argv[3])
dots = [tuple(map(int, dot.split(","))) for dot in sys.argv[4].split()]

def blue(x, y):
    r, g, b = pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
    return b > 160 and r < 100 and g < 100

missing = [dot for dot in dots if not blue(*dot)]
# Every blue spot on the surface, as groups of touching blue pixels: one for each dot, no more.
seen, spots = set(), 0
for y in range(height):
    for x in range(width):
        if (x, y) in seen or not blue(x, y):
            continue
        spots += 1
        stack = [(x, y)]
        seen.add((x, y))
        while stack:
            px, py = stack.pop()
            for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen and blue(nx, ny):
                    seen.add((nx, ny))
                    stack.append((nx, ny))
if missing or spots != len(dots):
    sys.exit(f"{len(missing)} dots not blue on the screen, e.g. {missing[:3]}; "
             f"{spots} blue spots for {len(dots)} dots")
print(f"{len(dots)} blue dots, each where the core draws it")
PY
shot stopped2 0.3
[ "$(compare stopped stopped2 "$surface")" = same ] || fail "the picture moves after the stop"

echo "== a stepper changes its box"
click "$centre_Command6" # 频率 ∧
shot stepped
[ "$(compare stopped stepped "$rect_Text2")" = different ] || fail "频率 ∧ left its box as it was"
click "$centre_Command5" # 频率 ∨
shot stepped_back
[ "$(compare stopped stepped_back "$rect_Text2")" = same ] || fail "频率 ∨ did not undo 频率 ∧"

echo "== 退出 ends the program with status 0"
click "$centre_Command2"
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs 10 s after 退出"
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" = 0 ] || fail "退出 ended the program with status $status"
echo "PASS: the Windows program under Wine"
