# shellcheck shell=bash
# X servers of their own, a small window manager, windows found by title, screenshots and
# pixel counts. Sourced by common.sh.
# shellcheck disable=SC2034  # variables set here are read by the scripts that source it

CONVERT=/usr/bin/convert # the real ImageMagick, whatever else is on the PATH
COMPARE=/usr/bin/compare
IMPORT=/usr/bin/import

# start_x_server LOG PROGRAM [OPTION...]: an X server (Xvfb, Xephyr) on a display it picks
# itself, ended at exit; DISPLAY names it once it answers, X_SERVER_PID is its process.
# Needs WORK (make_work_folder) for the pipe that tells the display's number.
start_x_server() {
    local log=$1 program=$2 fifo number
    shift 2
    fifo=$(mktemp -u "$WORK/display.XXXXXX")
    mkfifo "$fifo" || fail "cannot make $fifo"
    "$program" -displayfd 3 "$@" 3>"$fifo" >>"$log" 2>&1 &
    X_SERVER_PID=$!
    end_at_exit "$X_SERVER_PID"
    read -r -t 60 number <"$fifo" || fail "$program did not start: $(tail -n 3 "$log")"
    rm -f "$fifo"
    export DISPLAY=":$number"
    wait_for 30 xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
}

# start_xvfb WxH[xDEPTH] [Xvfb option...]: Xvfb with a black root window (24 bits unless
# said); its process in XVFB_PID. Without -noreset the server starts over whenever its last
# client leaves, and a program that connects meanwhile is refused.
start_xvfb() {
    local screen=$1
    shift
    [[ $screen == *x*x* ]] || screen+=x24
    start_x_server "$WORK/xvfb.log" Xvfb -screen 0 "$screen" -br -nolisten tcp -noreset "$@"
    XVFB_PID=$X_SERVER_PID
}

# stop_xvfb: the server started last by start_xvfb ends, now.
stop_xvfb() { end_process "$XVFB_PID"; }

# start_window_manager LOG: openbox on DISPLAY, once it manages the screen, ended at exit;
# its process in WM_PID. Without one, Wine waits up to 2 s for an answer at every close of
# a dialog, and focus follows the pointer instead of the active window.
start_window_manager() {
    openbox --sm-disable >"$1" 2>&1 &
    WM_PID=$!
    end_at_exit "$WM_PID"
    wm_manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wm_manages_or_died() { wm_manages || not_running "$WM_PID"; }
    wait_for 15 wm_manages_or_died && wm_manages
}

# find_windows SEARCH-OPTIONS...: the ids that `xdotool search` finds, one per line. When a
# window goes away while xdotool looks (Wine makes and destroys windows of its own all the
# time), xdotool dies of the X error and lists nothing, so it is asked again.
find_windows() {
    local output
    for _ in 1 2 3 4 5; do
        output=$(xdotool search "$@" 2>&1)
        [[ "$output" == *"X Error"* ]] || break
    done
    grep -E '^[0-9]+$' <<<"$output" || true
}

# window_geometry ID: sets WIN_X, WIN_Y, WIN_W and WIN_H. No ID fails at once (xwininfo
# without one would wait for a click).
window_geometry() {
    local info
    [[ -n "$1" ]] || return 1
    info=$(xwininfo -id "$1") || return 1
    WIN_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    WIN_W=$(awk '/Width:/ {print $2}' <<<"$info")
    WIN_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

# screenshot FILE [WxH+X+Y]: the root window, or a part of it.
screenshot() {
    if [[ -z "${2:-}" ]]; then
        "$IMPORT" -window root "$1" 2>/dev/null || fail "no screenshot of $DISPLAY"
        return
    fi
    "$IMPORT" -window root "$WORK/whole-screen.png" 2>/dev/null || fail "no screenshot of $DISPLAY"
    "$CONVERT" "$WORK/whole-screen.png" -crop "$2" +repage "$1"
}

# differing A B [FUZZ%]: how many pixels differ (by more than the fuzz).
differing() {
    "$COMPARE" -metric AE -fuzz "${3:-0}%" "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# lit FILE: how many pixels are not black.
lit() {
    "$CONVERT" "$1" -fill white +opaque black -fill black -opaque black -format '%[fx:mean*w*h]' info:
}
