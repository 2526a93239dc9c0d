# shellcheck shell=bash
# Shared by the end-to-end tests of corvane-wayland: Debian's sway on its headless backend
# (run by an ordinary user: sway refuses root), the program under test in the background,
# and pictures of the outputs taken with grim. Each script calls wayland_init with its
# arguments: corvane-wayland, corvane-sim and (for the pointer) virtual_click. A check that
# goes wrong is a fault (the script goes on and finish reports it); fail stops the script
# (scripts/lib/common.sh).
# shellcheck disable=SC2034  # variables set here are read by the scripts that source it

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
# How long a still may take to reach the screen. The program says when it is there (the
# report); the limit only stops a test that would otherwise wait for ever.
STILL_TIME=300
# The priority an idle daemon leaves its programs at, near the user's own (corvane-wayland
# keeps a priority it was given), so that on a busy machine the program gets its share.
HOST_NICENESS=1
# Run as root, the tests start sway as this user (nobody), which owns its runtime folder.
SWAY_USER_ID=65534

wayland_init() {
    CORVANE_WAYLAND=$(realpath "$1")
    SIM=$(realpath "$2")
    [[ -x "$CORVANE_WAYLAND" && -x "$SIM" ]] || fail "usage: $0 CORVANE-WAYLAND CORVANE-SIM [VIRTUAL-CLICK]"
    # The test tool that moves and clicks the virtual pointer (tests/wayland/virtual_click).
    VIRTUAL_CLICK=${3:+$(realpath "$3")}
    CORVANE_SIM=$SIM
    require_tools sway swaymsg grim wtype setpriv "$COMPARE" "$CONVERT"
    make_work_folder corvane-wayland
    chmod 755 "$WORK"
}

# start_sway CONFIG-LINE...: a headless sway with one output, HEADLESS-1, set up by the
# lines (such as "output HEADLESS-1 resolution 800x600 scale 2"); its clients reach it
# through WAYLAND_DISPLAY and XDG_RUNTIME_DIR, swaymsg through SWAYSOCK.
start_sway() {
    local home="$WORK/sway-home"
    rm -rf "$home"
    mkdir -p "$home/run"
    printf '%s\n' "xwayland disable" "$@" >"$home/config"
    chmod 755 "$home"
    chmod 644 "$home/config"
    chmod 700 "$home/run"
    # As root, sway runs as that user; each program execs the next, so that SWAY_PID is
    # sway's own.
    local as_user=()
    if (($(id -u) == 0)); then
        getent passwd "$SWAY_USER_ID" >/dev/null || fail "no user $SWAY_USER_ID to run sway as"
        chown "$SWAY_USER_ID" "$home/run"
        as_user=(setpriv "--reuid=$SWAY_USER_ID" "--regid=$SWAY_USER_ID" --clear-groups)
    fi
    "${as_user[@]}" env -i "HOME=$home" "XDG_RUNTIME_DIR=$home/run" PATH=/usr/bin:/bin \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$home/config" >>"$WORK/sway.log" 2>&1 &
    SWAY_PID=$!
    end_at_exit "$SWAY_PID"
    export XDG_RUNTIME_DIR="$home/run" WAYLAND_DISPLAY=wayland-1
    wait_for 30 test -S "$home/run/wayland-1" || fail "sway did not start: $(tail -n 3 "$WORK/sway.log")"
    wait_for 30 sway_socket_there || fail "sway's IPC socket did not appear"
}

sway_socket_there() {
    local socket
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
    [[ -n "$socket" ]] && export SWAYSOCK=$socket
}

stop_sway() { end_process "$SWAY_PID"; }

# sway_command COMMAND...: one command through sway's IPC; fails the script when sway
# refuses it.
sway_command() { swaymsg "$@" >/dev/null || fail "swaymsg $* failed"; }

# start_saver ARGS...: corvane-wayland in the background at nice HOST_NICENESS, its figures
# going to $REPORT once the stills of --frames are on every output; its process id in
# SAVER_PID.
start_saver() {
    REPORT="$WORK/report"
    rm -f "$REPORT"
    CORVANE_REPORT_FILE="$REPORT" nice -n "$HOST_NICENESS" "$CORVANE_WAYLAND" "$@" \
        >>"$WORK/saver.log" 2>&1 &
    SAVER_PID=$!
    end_at_exit "$SAVER_PID"
}

still_shown() { [[ -f "$REPORT" ]]; }
# wait_for_still: true once the stills are on the screen, within STILL_TIME.
wait_for_still() { wait_for "$STILL_TIME" still_shown; }

# stop_saver WHAT: SIGTERM ends corvane-wayland with status 0.
stop_saver() {
    kill -TERM "$SAVER_PID"
    ended_with "$SAVER_PID" 0 "$1: SIGTERM"
}

# output_picture OUTPUT FILE: what the output shows, in device pixels.
output_picture() { grim -o "$1" -t ppm "$2"; }

# drawn OUTPUT: the output shows something other than black.
drawn() {
    output_picture "$1" "$WORK/drawn.ppm" 2>/dev/null && (($(lit "$WORK/drawn.ppm") > 0))
}

# send_key KEY: one key through sway's virtual keyboard. wtype waits a little before the
# key, so that the keyboard it makes has reached the program when the key comes.
send_key() { wtype -s 300 "$@"; }
