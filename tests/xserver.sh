# Sourced by the end-to-end tests: starts a private X server and points DISPLAY at it, finds the
# program's window on it and waits for the program to end. Needs $work, a scratch folder, and fail(); sets $xvfb_pid, for the
# test to end the server.

# -displayfd picks a free display number and writes it once the server is ready.
# -noreset: the server stays up between one program ending and the next starting; a reset in
# between refuses the new connection.
start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
}

# Waits up to $1 seconds for the program's window to show: sets $window, or fails with what the
# program printed into $work/app.log.
wait_for_window() {
    window=''
    for _ in $(seq $(($1 * 10))); do
        window=$(xdotool search --onlyvisible --name 'Kestrova程序' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled Kestrova程序 after $1 s: $(cat "$work/app.log")"
}

# Waits up to $1 seconds for the program $app_pid to end after $2, or fails; its exit status is
# then in $status.
wait_for_exit() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program still runs $1 s after $2"
    status=0
    wait "$app_pid" || status=$?
    app_pid=''
}
