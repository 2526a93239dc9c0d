#!/usr/bin/env bash
# How corvane-wayland ends under headless sway: a key typed through the virtual keyboard
# (Space and F1 open nothing and do not end it), a button of the virtual pointer (the
# pointer coming onto it does not end it), SIGTERM, SIGINT and SIGHUP, all with status 0;
# --background, a wallpaper, outlives a key; the full-screen window ends on a key and when
# the compositor closes it.
set -u
source "$(dirname "$0")/lib.sh"
wayland_init "$@"

start_sway "output HEADLESS-1 resolution 640x480 scale 1"

# start_drawn ARGS...: the program, once its picture is on the output.
start_drawn() {
    start_saver "$@"
    wait_for "$STILL_TIME" drawn HEADLESS-1 || fault "$*: nothing drawn"
}

# A key ends it, whether it is running at its pace or showing a still.
for flags in "--style lines" "--style webs --seed 3 --frames 5000"; do
    # shellcheck disable=SC2086  # the flags are words
    start_drawn $flags
    send_key x
    ended_with "$SAVER_PID" 0 "a key ($flags)"
done

# Space and F1 open nothing in a program without dialogs: it goes on, and a key ends it.
start_drawn --style boxes
send_key -k space
send_key -k F1
sleep 1
running "$SAVER_PID" || fault "Space or F1 ended it"
send_key -k Escape
ended_with "$SAVER_PID" 0 "Escape after Space and F1"

# A mouse button ends it; the pointer coming onto the surface alone does not.
if [[ -x "$VIRTUAL_CLICK" ]]; then
    start_drawn --style boxes
    mkfifo "$WORK/pointer"
    "$VIRTUAL_CLICK" <"$WORK/pointer" &
    click_pid=$!
    end_at_exit "$click_pid"
    exec {pointer}>"$WORK/pointer"
    sleep 1
    running "$SAVER_PID" || fault "the pointer coming onto the surface ended it"
    echo click >&"$pointer"
    ended_with "$SAVER_PID" 0 "a mouse button"
    exec {pointer}>&-
    wait "$click_pid" || fault "virtual_click failed"
else
    fault "no virtual_click: the mouse button is not tested"
fi

for signal in TERM INT HUP; do
    start_drawn --style crosshatch
    kill "-$signal" "$SAVER_PID"
    ended_with "$SAVER_PID" 0 "SIG$signal"
done

# A wallpaper: input does not end it; a signal does.
start_drawn --background --style webs
send_key x
sleep 1
running "$SAVER_PID" || fault "--background ended on a key"
stop_saver "--background"

# The full-screen window that a compositor without the layer shell gets (here by the
# test hook that leaves the layer shell unused): a key ends it, and so does the compositor
# closing it.
CORVANE_WAYLAND_SHELL=xdg-shell start_drawn --style lines
send_key x
ended_with "$SAVER_PID" 0 "the window: a key"
CORVANE_WAYLAND_SHELL=xdg-shell start_drawn --style lines
sway_command '[app_id=corvane-wayland]' kill
ended_with "$SAVER_PID" 0 "the window closed by the compositor"

finish
