#!/usr/bin/env bash
# corvane's pace: about a thousand frames a second by default, the pace --max-fps asks for,
# and a key still ends it at once. The program writes its figures when SIGTERM ends it.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

start_xvfb 1280x800
RUN_SECONDS=4

has_corvane_window() { [[ -n "$(find_windows --name '^Corvane Vuzi$' | head -1)" ]]; }

# frames_per_second: from the figures of the last run.
frames_per_second() {
    awk '$1 == "frames" { f = $2 } $1 == "seconds" { s = $2 } END { if (s > 0) printf "%d", f / s }' "$REPORT"
}

# rate_of ARGS...: corvane on the root window for a few seconds; its frames per second in FPS.
rate_of() {
    start_corvane --root --style webs --scheme starburst "$@"
    sleep "$RUN_SECONDS"
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "SIGTERM ($*)"
    wait_for 5 test -s "$REPORT" || fail "no figures written ($*)"
    FPS=$(frames_per_second)
    log "${*:-the default}: $FPS frames a second"
}

# The bounds above are the pace's; those below leave room for a busy machine, where a
# program at the lowest priority gets what the others leave.
rate_of
classic=$FPS
((classic > 500 && classic < 1300)) || fault "the classic pace ran $classic frames a second"
rate_of --max-fps 200
((FPS > 100 && FPS < 260)) || fault "--max-fps 200 ran $FPS frames a second"
rate_of --max-fps 0
((FPS > classic * 3 / 2)) || fault "--max-fps 0 ran only $FPS frames a second"

log "a key ends it at once between paced frames"
xdotool mousemove 1279 799
start_corvane --style lines
wait_for 30 has_corvane_window || fail "no window: $(tail -5 "$WORK/corvane.log")"
xdotool mousemove --sync 600 300
sleep 1
pressed=$(date +%s%N)
xdotool key x
wait_for 5 not_running "$CORVANE_PID" || fail "a key did not end it"
took_ms=$((($(date +%s%N) - pressed) / 1000000))
log "ended ${took_ms} ms after the key"
((took_ms < 1000)) || fault "the key took $took_ms ms to end it"

finish
