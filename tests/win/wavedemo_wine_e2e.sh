#!/usr/bin/env bash
# Starts the Windows program under Wine in a private X server and uses it as a person would, with
# the mouse and the keyboard: the stop frame's dots stand where the core draws them, a stepper
# changes its box, Alt+K freezes the picture and Alt+K again moves it on, Shift+Tab and Space turn
# the direction, Ctrl+Shift+C puts the window as shown on the clipboard, the surface's menu pauses
# a run, a click on a dot marks it, and "退出" ends the program with status 0. With --scale 1.5, and at 125 % and 150 % display
# scaling, the window and its stop frame are drawn that much larger, the dots still where the core
# draws them. Skipped (77), with the reason, where a tool it needs is missing.
# Usage: wavedemo_wine_e2e.sh <wine> <wavedemo.exe> <layoutfacts.exe> <stopframe.exe>
set -euo pipefail
wine=$1 program=$2 layoutfacts=$3 stopframe=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in "$wine" Xvfb xdotool xclip import stream python3; do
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
timeout 60 "$wineserver" -w 2>/dev/null || true

# The layout and the stop frame, from the core, printed by its own programs under Wine.
eval "$("$wine" "$layoutfacts" | tr -d '\r')"
eval "$("$wine" "$stopframe" | tr -d '\r')"
dot_count=$(wc -w <<<"$stop_dots")
[ "$dot_count" = 55 ] || fail "the core's stop frame has $dot_count dots"

# Starts the program with the arguments given and waits for its window, whose client area must
# be the layout's at `scale` (first argument): $window, its size in $WIDTH and $HEIGHT.
start() {
    scale=$1
    shift
    "$wine" "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for_window 30
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local expected
    expected="$(scaled "$window_width")x$(scaled "$window_height")"
    [ "${WIDTH}x$HEIGHT" = "$expected" ] || fail "client area is ${WIDTH}x$HEIGHT, not $expected"
    echo "window ${WIDTH}x$HEIGHT at scale $scale"
}

# Ends the program with "退出", which must end it with status 0.
quit() {
    click "$centre_Command2"
    wait_for_exit 10 退出
    [ "$status" = 0 ] || fail "退出 ended the program with status $status"
}

# Clicks at a point "x y" of the layout, at the window's scale.
click() {
    read -r x y <<<"$1"
    xdotool mousemove --window "$window" "$(scaled "$x")" "$(scaled "$y")" click 1
}
scaled() {
    python3 -c "print(round($1 * $scale))"
}
# The client area as raw RGB into $work/$1.rgb, once the program has had time to draw.
shot() {
    sleep "${2:-0.5}"
    import -window "$window" -depth 8 "rgb:$work/$1.rgb"
}
# Compares a rectangle "left top width height" of the layout in two shots: prints "same" or
# "different".
compare() {
    python3 - "$work/$1.rgb" "$work/$2.rgb" "$WIDTH" "$scale" $3 <<'PY'
import sys
a, b = (open(name, "rb").read() for name in sys.argv[1:3])
width, scale = int(sys.argv[3]), float(sys.argv[4])
left, top, w, h = (round(int(v) * scale) for v in sys.argv[5:])
rows = [(top + y) * width * 3 for y in range(h)]
same = all(a[r + left * 3:r + (left + w) * 3] == b[r + left * 3:r + (left + w) * 3] for r in rows)
print("same" if same else "different")
PY
}
surface="30 26 600 250" # inside the axes, where the wave is drawn

start 1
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

# Checks the stop frame in shot $1: its 55 blue dots stand where the core draws them, at the
# window's scale, and there is no other blue spot.
check_stop_frame() {
    local shot=$work/$1.rgb
    python3 - "$shot" "$WIDTH" "$HEIGHT" "$scale" "$stop_dots" <<'PY' || fail "the stop frame"
import sys
pixels = open(sys.argv[1], "rb").read()
width, height, scale = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
# The device pixel that holds each dot's centre.
dots = [tuple(int(float(v) * scale) for v in dot.split(",")) for dot in sys.argv[5].split()]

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
}

echo "== the stop frame's 55 blue dots where the core draws them"
click "$centre_Command1" # 停止
shot stopped
check_stop_frame stopped
shot stopped2 0.3
[ "$(compare stopped stopped2 "$surface")" = same ] || fail "the picture moves after the stop"

echo "== Ctrl+Shift+C copies the window as shown, as PNG too"
xdotool key ctrl+shift+c
sleep 0.5
timeout 10 xclip -selection clipboard -t image/png -o >"$work/copy.png" ||
    fail "no PNG on the clipboard after Ctrl+Shift+C"
stream -map rgb -storage-type char "$work/copy.png" "$work/copy.rgb"
cmp -s "$work/copy.rgb" "$work/stopped.rgb" || fail "the copy is not the window as shown"

echo "== a stepper changes its box"
click "$centre_Command6" # 频率 ∧
shot stepped
[ "$(compare stopped stepped "$rect_Text2")" = different ] || fail "频率 ∧ left its box as it was"
click "$centre_Command5" # 频率 ∨
shot stepped_back
[ "$(compare stopped stepped_back "$rect_Text2")" = same ] || fail "频率 ∨ did not undo 频率 ∧"

echo "== Tab reaches the direction toggle, and Space turns the arrow"
click "$centre_Command1" # 开始: the focus on the first control of the tab order
click "$centre_Command1" # 停止
shot before_toggle
# The toggle is the last of the tab order while the particle controls are hidden.
xdotool key shift+Tab space
shot toggled
[ "$(compare before_toggle toggled "$rect_Label8")" = different ] || fail "Space did not turn the arrow"
xdotool key space
shot toggled_back
[ "$(compare before_toggle toggled_back "$rect_Label8")" = same ] ||
    fail "Space again did not turn the arrow back"

echo "== the surface's menu pauses a run, and a click marks a particle"
click "$centre_Command1" # 开始
sleep 0.5
xdotool mousemove --window "$window" 300 200 click 3
sleep 0.5
# The menu's first item, "暂停/继续", just below and right of where it opened.
xdotool mousemove --window "$window" 330 210 click 1
shot menu_paused
[ "$(compare going2 menu_paused "$pauseSign")" = different ] ||
    fail "the menu's first item did not pause"
# A dot of the paused frame, found on the screen, clicked.
dot=$(python3 - "$work/menu_paused.rgb" "$WIDTH" <<'PY'
import sys
pixels, width = open(sys.argv[1], "rb").read(), int(sys.argv[2])
def blue(x, y):
    r, g, b = pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
    return b > 160 and r < 100 and g < 100
# The middle of the first run of blue pixels right of x = 200, below the captions.
for y in range(60, 260):
    for x in range(200, 500):
        if blue(x, y) and blue(x + 1, y) and blue(x, y + 1) and blue(x + 1, y + 1):
            print(x + 1, y + 1)
            sys.exit()
sys.exit("no dot on the surface")
PY
) || fail "the paused frame shows no dot"
click "$dot"
shot marked
python3 - "$work/marked.rgb" "$WIDTH" $dot <<'PY' || fail "no marked particle where it was clicked"
import sys
pixels, width, cx, cy = open(sys.argv[1], "rb").read(), *map(int, sys.argv[2:])
# The first mark's purple, far from every other colour of a transverse frame.
purple = [(x, y) for y in range(cy - 6, cy + 7) for x in range(cx - 6, cx + 7)
          if pixels[(y * width + x) * 3] > 120 and pixels[(y * width + x) * 3 + 1] < 60]
if len(purple) < 9:
    sys.exit(f"{len(purple)} purple pixels round {cx},{cy}")
PY

echo "== 退出 ends the program with status 0, also during a paused run"
quit

# A run started and stopped at a scale: the window and its stop frame drawn that much larger.
run_at_scale() {
    start "$@"
    click "$centre_Command1" # 开始
    sleep 0.5
    click "$centre_Command1" # 停止
    shot "scaled$1"
    check_stop_frame "scaled$1"
    quit
}

echo "== --scale 1.5 draws the window half as large again"
run_at_scale 1.5 --scale 1.5

# Windows' display scaling, in the prefix's registry until this test ends, read as Wine starts.
logpixels='HKCU\Control Panel\Desktop'
set_dpi() {
    "$wine" reg add "$logpixels" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    timeout 60 "$wineserver" -w 2>/dev/null || true
}
trap 'set_dpi 96; cleanup' EXIT
for dpi in 120 144; do
    scale=$(python3 -c "print($dpi / 96)")
    echo "== crisp at $((dpi * 100 / 96)) % display scaling"
    set_dpi "$dpi"
    run_at_scale "$scale"
done
echo "PASS: the Windows program under Wine"
