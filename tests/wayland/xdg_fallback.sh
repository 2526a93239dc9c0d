#!/usr/bin/env bash
# On a compositor without the layer shell (Weston's desktop shell, on its headless
# backend), corvane-wayland runs as one full-screen xdg-shell window: it starts, its still
# reaches the screen (the frame callback after it came), and SIGTERM and SIGINT end it.
# Weston's headless backend takes no screenshots and has no virtual keyboard: the window's
# pixels and its key are tested under sway (same_picture.sh, endings.sh). --background,
# which needs the layer shell, fails with one line.
set -u
source "$(dirname "$0")/lib.sh"
wayland_init "$@"
require_tools weston

mkdir -p "$WORK/weston-run"
chmod 700 "$WORK/weston-run"
export XDG_RUNTIME_DIR="$WORK/weston-run" WAYLAND_DISPLAY=wayland-weston
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width=640 --height=480 >>"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
end_at_exit "$WESTON_PID"
wait_for 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"

start_saver --style webs --seed 3 --frames 3000
wait_for_still || fault "the window's still did not reach the screen"
stop_saver "the window"

start_saver --style lines
sleep 1
running "$SAVER_PID" || fault "the window ended by itself: $(tail -n 1 "$WORK/saver.log")"
kill -INT "$SAVER_PID"
ended_with "$SAVER_PID" 0 "the window: SIGINT"

start_saver --background
ended_with "$SAVER_PID" 2 "--background without the layer shell"
line=$(tail -n 1 "$WORK/saver.log")
[[ "$line" == "corvane-wayland: --background needs the layer shell"* ]] ||
    fault "--background without the layer shell said: $line"

finish
