#!/usr/bin/env bash
# corvane in a window of its own takes the Windows program's input rules: Space and F1 do
# nothing here, any other key ends it (p included, whose KeySym's low byte is F1's code),
# and so do a mouse button and a diagonal movement, even one of small steps; a movement
# along one axis does not. Every ending has status 0.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

start_xvfb 1280x800

window_id() { find_windows --name '^Corvane Vuzi$' | head -1; }
has_window() { [[ -n "$(window_id)" ]]; }

# open_window: a fresh corvane with its window under the pointer, the pointer's position
# already recorded by it.
open_window() {
    # Out of where the window comes, so that the move into it below is a real move
    # (--sync waits its 15 s out for a move to where the pointer already is).
    xdotool mousemove 1279 799
    start_corvane --style webs --scheme starburst
    # Without a window the later steps have nothing to act on, so the test stops here
    # with what the program said.
    local state
    if ! wait_for 30 has_window; then
        running "$CORVANE_PID" && state="still running" || state="ended"
        fail "no window titled \"Corvane Vuzi\" ($state): $(tail -5 "$WORK/corvane.log")"
    fi
    window_geometry "$(window_id)" || fail "the window went away: $(tail -5 "$WORK/corvane.log")"
    [[ "${WIN_W}x$WIN_H" == 1280x720 ]] || fault "the window is ${WIN_W}x$WIN_H, not 1280x720"
    xdotool mousemove --sync 600 300
}

# stays_open WHAT: still running a second later.
stays_open() {
    if wait_for 1 not_running "$CORVANE_PID"; then fault "$1 ended it"; fi
}

log "Space and F1 do nothing; p, x, q, Esc and Shift end it"
for key in p x q Escape Shift_L; do
    open_window
    xdotool key space F1
    stays_open "Space or F1 (before $key)"
    xdotool key "$key"
    ended_with "$CORVANE_PID" 0 "key $key"
done

log "movement along one axis does not end it; a diagonal path of small steps does"
open_window
for x in $(seq 601 5 660); do xdotool mousemove "$x" 300; done
for y in $(seq 301 5 360); do xdotool mousemove 656 "$y"; done
stays_open "movement along one axis"
for step in 1 2 3; do xdotool mousemove $((656 + step)) $((356 + step)); done
ended_with "$CORVANE_PID" 0 "diagonal movement"

log "a mouse button ends it"
open_window
xdotool click 1
ended_with "$CORVANE_PID" 0 "mouse button"

log "its window closed by another program ends it"
open_window
xdotool windowclose "$(window_id)"
ended_with "$CORVANE_PID" 0 "window closed"

finish
