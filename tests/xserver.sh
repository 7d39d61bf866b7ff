# Sourced by the end-to-end tests: starts a private X server and points DISPLAY at it. Needs
# $work, a scratch folder, and fail(); sets $xvfb_pid, for the test to end the server.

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
