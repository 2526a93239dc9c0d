#!/usr/bin/env bash
# corvane's pace, by the program's own count of frames against its own clock: the frames
# never run ahead of the pace, the classic one (a thousand a second) by default or the one
# --max-fps asks for; and a key ends it between paced frames. The rates reached are
# reported here and measured in bench/pace.sh: on a busy machine a program gets fewer
# frames than its pace, never more.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

start_xvfb 1280x800
RUN_SECONDS=4

has_corvane_window() { [[ -n "$(find_windows --name '^Corvane Vuzi$' | head -1)" ]]; }

# figure KEY: from the figures of the last run.
figure() { awk -v key="$1" '$1 == key { print $2 }' "$REPORT"; }

# run_for_a_while ARGS...: corvane on the root window for a few seconds, then its figures.
run_for_a_while() {
    start_corvane --root --style webs --scheme starburst "$@"
    sleep "$RUN_SECONDS"
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "SIGTERM ($*)"
    wait_for "$ENDING_TIME" test -s "$REPORT" || fail "no figures written ($*)"
    log "${*:-the default}: $(figure frames) frames in $(figure seconds) s"
}

# A late wake-up runs the frames then due one after another, so a run may end a frame or
# two past its schedule.
FRAMES_PAST_THE_PACE=2
# pace  [corvane flags...]
paces=(
    "1000"
    "200  --max-fps 200"
    "30   --max-fps 30"
)
for row in "${paces[@]}"; do
    read -r pace flags <<<"$row"
    # shellcheck disable=SC2086
    run_for_a_while $flags
    awk -v f="$(figure frames)" -v s="$(figure seconds)" -v p="$pace" -v past="$FRAMES_PAST_THE_PACE" \
        'BEGIN { exit !(f > 0 && f <= p * s + past) }' ||
        fault "${flags:-the default}: $(figure frames) frames in $(figure seconds) s, more than $pace a second"
done
run_for_a_while --max-fps 0

log "a key ends it between paced frames"
xdotool mousemove 1279 799
start_corvane --style lines
wait_for "$STILL_TIME" has_corvane_window || fail "no window: $(tail -5 "$WORK/corvane.log")"
xdotool mousemove --sync 600 300
sleep 1
pressed=$(date +%s%N)
xdotool key x
ended_with "$CORVANE_PID" 0 "a key"
log "ended $((($(date +%s%N) - pressed) / 1000000)) ms after the key"

finish
