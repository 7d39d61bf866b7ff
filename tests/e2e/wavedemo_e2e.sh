#!/usr/bin/env bash
# Starts the built program as a user would. Without a display, --help and --version answer, the
# program says it needs one, a mistaken option is refused with status 2, and Qt's own options
# reach Qt. In a real X server its window appears with its title, "开始" starts the wave and turns
# into "停止", "退出" ends the process during the run, also pressed from the keyboard and with one
# click after the context menu was closed, and --scale draws the window larger, as large as fits
# the screen. However it ends, it prints nothing, also without a session's runtime directory, and
# leaves nothing in its temporary folder.
# Usage: wavedemo_e2e.sh <program> <version> <layoutfacts>
set -euo pipefail
program=$1 version=$2
# The window's size and the centres of its controls: $window_width, $centre_Command1, ...
eval "$("$3")"
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in Xvfb xdotool timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/setup.sh test installs it)"
        exit 77
    fi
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

echo "== the command line, without a display"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# Runs the program with the arguments given; its status, output and errors land in $status,
# $work/out and $work/err.
answer() {
    status=0
    timeout 10 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
}
answer --help
[ "$status" = 0 ] || fail "--help: exit status $status"
grep -q '^用法：wavedemo \[选项\]' "$work/out" || fail "--help does not say how to use it"
for option in --help --version '--scale 倍数'; do
    grep -qF -- "$option" "$work/out" || fail "--help leaves out $option"
done
[ ! -s "$work/err" ] || fail "--help wrote errors: $(cat "$work/err")"
answer --version
[ "$status" = 0 ] || fail "--version: exit status $status"
[ "$(cat "$work/out")" = "wavedemo $version" ] || fail "--version says: $(cat "$work/out")"
for mistake in --bogus '--scale 0.5' '--scale 5' '--scale abc' --scale; do
    # shellcheck disable=SC2086 # the option and its value are two arguments
    answer $mistake
    [ "$status" = 2 ] || fail "$mistake: exit status $status, not 2"
    [ ! -s "$work/out" ] || fail "$mistake wrote to standard output"
    grep -qF -- "${mistake##* }" "$work/err" || fail "$mistake: no word of it in: $(cat "$work/err")"
done
# Asked for a window, it says in one line that it needs a display, rather than abort.
answer
[ "$status" = 1 ] || fail "no display: exit status $status, not 1: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q 'graphical display' "$work/err" ||
    fail "no display: $(cat "$work/err")"
# Qt's own options are Qt's: this one makes the program run without a display until stopped.
status=0
timeout 2 "$program" -platform offscreen >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 124 ] || fail "-platform offscreen: exit status $status: $(cat "$work/err")"

source "$(dirname "$0")/../xserver.sh"
start_xvfb
# No session's runtime directory, as for root on a console: the program makes a private one in
# its temporary folder, $work/tmp here, where Qt would warn of the missing one at every start.
unset XDG_RUNTIME_DIR
mkdir "$work/tmp"

# Starts the program with the arguments given and waits for its window: $window, and its place
# and size in $X, $Y, $WIDTH and $HEIGHT.
start() {
    TMPDIR="$work/tmp" "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for_window 10
    [ "$(xdotool getwindowname "$window")" = 'Kestrova程序' ] || fail "wrong title"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "window $window at $X,$Y, ${WIDTH}x$HEIGHT"
}

# Waits up to 5 s for the program to end; its exit status is then in $status. However it ended,
# it printed nothing and left nothing in its temporary folder.
wait_for_end() {
    wait_for_exit 5 "$1"
    [ ! -s "$work/app.log" ] || fail "after $1, the program had printed: $(cat "$work/app.log")"
    [ -z "$(ls -A "$work/tmp")" ] || fail "after $1, left behind: $(ls -A "$work/tmp")"
}

echo "== a run, started and ended with the mouse"
start
[ "${WIDTH}x$HEIGHT" = "${window_width}x$window_height" ] ||
    fail "client area is ${WIDTH}x$HEIGHT, not ${window_width}x$window_height"
# Clicks at a point of the window, "x y", with the left button or the one given.
click() {
    read -r x y <<<"$1"
    xdotool mousemove "$((X + x))" "$((Y + y))" click "${2:-1}"
}
click "$centre_Command1" # 开始
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after 开始"
runtime=$(find "$work/tmp" -mindepth 1)
[ "$(stat -c %a "$runtime")" = 700 ] || fail "runtime directory: $(ls -la "$work/tmp")"
click "$centre_Command2" # 退出, during the run
wait_for_end 退出
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/app.log")"

echo "== the context menu during a run, closed each way, then one click on 退出"
# The program's windows on the screen besides the main one: its context menu, when open.
other_windows() {
    xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$window" || true
}
# Waits up to 5 s for the program to show $1 other windows.
wait_for_other_windows() {
    for _ in $(seq 50); do
        [ "$(other_windows | wc -l)" = "$1" ] && return
        sleep 0.1
    done
    fail "$2: $(other_windows | wc -l) other windows, not $1"
}
for way in Escape item picture; do
    start
    click "$centre_Command1" # 开始
    sleep 0.5
    click '300 200' 3 # on the picture
    wait_for_other_windows 1 "a right click on the picture"
    case $way in
    Escape) xdotool key Escape ;;
    item) # 慢放, in the middle of its row of the menu
        eval "$(xdotool getwindowgeometry --shell --prefix MENU_ "$(other_windows)")"
        row_middle=$((MENU_Y + MENU_HEIGHT * (2 * tool_slow_motion + 1) / (2 * tool_items)))
        xdotool mousemove "$((MENU_X + MENU_WIDTH / 2))" "$row_middle" click 1 ;;
    picture) click '560 240' ;; # clear of the menu
    esac
    wait_for_other_windows 0 "the menu closed with $way"
    # Longer than a finger's long press, which opens the menu too: the right press must not have
    # started one that comes up now and takes the next click.
    sleep 1.5
    click "$centre_Command2" # 退出, once
    wait_for_end "one click on 退出 after the menu closed with $way"
    [ "$status" = 0 ] || fail "exit status $status: $(cat "$work/app.log")"
done

echo "== the keyboard alone: Tab to 退出, then Return"
start
xdotool windowfocus --sync "$window" 2>/dev/null || true
# 开始 has the focus; 退出 is the fifth control after it in the tab order.
xdotool key --delay 50 Tab Tab Tab Tab Tab Return 2>/dev/null
wait_for_end "Return on 退出"
[ "$status" = 0 ] || fail "exit status $status after Return on 退出: $(cat "$work/app.log")"

echo "== --scale on a screen of 1024 x 768"
# 1.5 fits; 2 would make the window wider than the screen, so it is drawn at 1.53, the largest
# factor in hundredths that fits. Qt rounds the scaled size to whole pixels.
for case in '1.5 1.5' '2 1.53'; do
    read -r factor drawn <<<"$case"
    size=$(awk -v w="$window_width" -v h="$window_height" -v f="$drawn" \
        'BEGIN { printf "%.0fx%.0f", w * f, h * f }')
    start --scale "$factor"
    [ "${WIDTH}x$HEIGHT" = "$size" ] || fail "--scale $factor: ${WIDTH}x$HEIGHT, not $size"
    [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] ||
        fail "--scale $factor: the window is not all on the screen"
    kill "$app_pid"
    wait_for_end "it was told to end"
done
echo "PASS: command line answered; window shown, wave started, 退出 ended the program, also"
echo "with one click after the context menu and from the keyboard; --scale enlarged it"
