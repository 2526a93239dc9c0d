# shellcheck shell=bash
# Shared by the end-to-end tests of corvane: a private Xvfb, the program under test in the
# background, another program's window, and how programs end. Each script calls x11_init
# with its arguments: corvane, corvane-sim and host_window. A check that goes wrong is a
# fault (the script goes on and finish reports it); fail stops the script
# (scripts/lib/common.sh).
# shellcheck disable=SC2034  # variables set here are read by the scripts that source it

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
# How long a still may take to reach the screen. The program says when it is there (the
# report); the limit only stops a test that would otherwise wait for ever, so it is wide
# enough for a build with AddressSanitizer on a machine busy with other builds.
STILL_TIME=300
# The tests start corvane as a screensaver program does, at the priority that program
# chose for its hacks (XScreenSaver's nice:). corvane keeps a priority its host chose
# (it takes 10 only where the host left 0); this one is next to the user's own, so that
# on a busy machine the program gets its share of the processor, as a host at nice 0 gives.
HOST_NICENESS=1

x11_init() {
    CORVANE=$(realpath "$1")
    SIM=$(realpath "$2")
    HOST=$(realpath "$3")
    [[ -x "$CORVANE" && -x "$SIM" && -x "$HOST" ]] || fail "usage: $0 CORVANE CORVANE-SIM HOST-WINDOW"
    CORVANE_SIM=$SIM
    require_tools Xvfb xdotool xdpyinfo xwininfo "$CONVERT" "$COMPARE" "$IMPORT"
    make_work_folder corvane-x11
    chmod 755 "$WORK"
}

# start_corvane ARGS...: the program in the background at nice HOST_NICENESS, its figures
# going to $REPORT once the frames of --frames are on the screen; its process id in
# CORVANE_PID. With --root it is hosted as XScreenSaver hosts its hacks: XSCREENSAVER_WINDOW
# names the window to draw in (here the root window) unless the caller set it.
start_corvane() {
    REPORT="$WORK/report"
    rm -f "$REPORT"
    local host=()
    [[ " $* " == *" --root "* ]] && host=(env "XSCREENSAVER_WINDOW=${XSCREENSAVER_WINDOW:-$(root_window_id)}")
    CORVANE_REPORT_FILE="$REPORT" nice -n "$HOST_NICENESS" "${host[@]}" "$CORVANE" "$@" \
        >>"$WORK/corvane.log" 2>&1 &
    CORVANE_PID=$!
    end_at_exit "$CORVANE_PID"
}

root_window_id() { xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p'; }

# start_host X Y W H: another program's window; its id in HOST_ID, its process in HOST_PID.
start_host() {
    rm -f "$WORK/host.id"
    "$HOST" "$@" >"$WORK/host.id" 2>>"$WORK/host.log" &
    HOST_PID=$!
    end_at_exit "$HOST_PID"
    wait_for 10 test -s "$WORK/host.id" || fail "no host window"
    HOST_ID=$(cat "$WORK/host.id")
}

still_shown() { [[ -f "$REPORT" ]]; }
# wait_for_still: true once the still is on the screen, within STILL_TIME.
wait_for_still() { wait_for "$STILL_TIME" still_shown; }
