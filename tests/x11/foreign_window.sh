#!/usr/bin/env bash
# Another program's window: corvane draws there and nowhere else, starts over at a new
# size when the window is resized, and ends with status 0 when the window goes, when the
# connection to the server is lost, or on SIGTERM or SIGHUP, at once even while the
# picture of a 32767x32767 window is set up. XSCREENSAVER_WINDOW names the window as
# --window-id does, and --window-id wins over it.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

X=100
Y=80
FLAGS=(--style webs --scheme corvane --seed 11 --frames 30000)

# expect_only_in_window W H WHAT: the screen shows corvane-sim's picture of that size in
# the window and black everywhere else.
expect_only_in_window() {
    "$SIM" render "${FLAGS[@]}" --size "${1}x$2" -o "$WORK/sim.png"
    screenshot "$WORK/screen.png"
    "$CONVERT" "$WORK/screen.png" -crop "${1}x$2+$X+$Y" +repage "$WORK/window.png"
    local n
    n=$(differing "$WORK/window.png" "$WORK/sim.png")
    [[ "$n" == 0 ]] || fault "$3: $n pixels in the window differ from corvane-sim's"
    "$CONVERT" "$WORK/screen.png" -fill black -draw "rectangle $X,$Y $((X + $1 - 1)),$((Y + $2 - 1))" \
        "$WORK/outside.png"
    n=$(lit "$WORK/outside.png")
    [[ "$n" == 0 ]] || fault "$3: $n pixels drawn outside the window"
}

start_xvfb 800x600

log "--window-id draws only into the window"
start_host $X $Y 320 240
start_corvane --window-id "$HOST_ID" "${FLAGS[@]}"
wait_for_still || fault "--window-id: no still"
expect_only_in_window 320 240 "--window-id"

log "a resized window starts over at the new size"
rm -f "$REPORT"
xdotool windowsize "$HOST_ID" 400 300
wait_for_still || fault "resize: no still at the new size"
expect_only_in_window 400 300 "resized"

log "the window destroyed while frames run: status 0"
rm -f "$REPORT"
xdotool windowsize "$HOST_ID" 200 150
kill "$HOST_PID"
ended_with "$CORVANE_PID" 0 "window destroyed"
start_host $X $Y 320 240
start_corvane --window-id "$(printf %d "$HOST_ID")" --style lines  # decimal, no frame limit
in_window_lit() {
    screenshot "$WORK/now.png" "320x240+$X+$Y"
    (($(lit "$WORK/now.png") > 100))
}
wait_for "$STILL_TIME" in_window_lit || fault "decimal --window-id: nothing drawn"
kill "$HOST_PID"
ended_with "$CORVANE_PID" 0 "window destroyed while drawing"

log "SIGHUP ends it as SIGTERM does, while frames run and while the still shows"
start_host $X $Y 320 240
start_corvane --window-id "$HOST_ID" --style lines
wait_for "$STILL_TIME" in_window_lit || fault "SIGHUP: nothing drawn"
kill -HUP "$CORVANE_PID"
ended_with "$CORVANE_PID" 0 "SIGHUP while frames run"
start_corvane --window-id "$HOST_ID" "${FLAGS[@]}"
wait_for_still || fault "SIGHUP: no still"
kill -HUP "$CORVANE_PID"
ended_with "$CORVANE_PID" 0 "SIGHUP while the still shows"
end_process "$HOST_PID"

log "SIGTERM while the picture of a 32767x32767 window is set up: ended at once"
start_host 0 0 32767 32767
start_corvane --window-id "$HOST_ID"
# Its 4 GiB of memory fill for seconds: a quarter of a gigabyte in, it is being set up.
memory_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
setting_up() {
    local kb
    kb=$(memory_kb "$CORVANE_PID")
    [[ -n "$kb" ]] && ((kb > 262144))
}
if wait_for 30 setting_up; then
    kill -TERM "$CORVANE_PID"
    ENDING_TIME=2 ended_with "$CORVANE_PID" 0 "SIGTERM while a 32767x32767 picture is set up"
else
    fault "no 32767x32767 picture set up: $(tail -1 "$WORK/corvane.log")"
fi
end_process "$HOST_PID"

log "XSCREENSAVER_WINDOW, and --window-id before it"
start_host $X $Y 320 240
XSCREENSAVER_WINDOW=$HOST_ID start_corvane --root "${FLAGS[@]}"
wait_for_still || fault "XSCREENSAVER_WINDOW: no still"
expect_only_in_window 320 240 "XSCREENSAVER_WINDOW"
kill -TERM "$CORVANE_PID"
ended_with "$CORVANE_PID" 0 "SIGTERM"
XSCREENSAVER_WINDOW=0x1 start_corvane --window-id "$HOST_ID" "${FLAGS[@]}"
wait_for_still || fault "--window-id before XSCREENSAVER_WINDOW: no still"
expect_only_in_window 320 240 "--window-id before XSCREENSAVER_WINDOW"

log "the connection to the server lost: status 0"
stop_xvfb
ended_with "$CORVANE_PID" 0 "server gone"

finish
