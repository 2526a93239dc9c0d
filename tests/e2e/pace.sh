#!/usr/bin/env bash
# The frames' pace under Wine, as the program counts its frames against its own clock: at
# a set pace never more frames than the pace allows (one late batch aside), and at any pace
# frames drawn and a key that ends the screensaver. The rates themselves depend on what
# else the machine runs, so they are only logged here; bench/wine_fps.sh and bench/pace.sh
# measure them. The program under test is the windows-counted build, which writes its
# frame figures at exit.
#
#   pace.sh PATH/TO/windows-counted/bin/corvane+.scr
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SAVER="Corvane Vuzi"
RUN_SECONDS=4
CLASSIC=1000

# run_at SETTINGS...: the screensaver runs a few seconds with these settings, then a key
# ends it; its figures (frames, and the seconds from the first frame to the end by its own
# clock) in FRAMES and OWN_SECONDS.
run_at() {
    local figures="$WORK/figures.txt"
    write_settings "$@"
    rm -f "$figures"
    CORVANE_FRAME_COUNT_FILE=$(winepath -w "$figures" 2>/dev/null)
    export CORVANE_FRAME_COUNT_FILE
    start_saver /s
    unset CORVANE_FRAME_COUNT_FILE
    expect_window "$SAVER" 60
    sleep "$RUN_SECONDS"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    [[ -s "$figures" ]] || fail "no figures written (not a windows-counted build?)"
    FRAMES=$(tr -d '\r' <"$figures" | awk '$1 == "frames" { print $2 }')
    OWN_SECONDS=$(tr -d '\r' <"$figures" | awk '$1 == "seconds" { print $2 }')
    log "$* : $FRAMES frames in $OWN_SECONDS s"
    ((FRAMES > 0)) || fail "$*: no frames drawn"
}

# within_pace RATE: FRAMES is no more than RATE frames a second of OWN_SECONDS allow, with
# a tenth of a second's batch (frames due after a late wake-up run at once) and a tenth
# more for the start and the end.
within_pace() {
    awk -v f="$FRAMES" -v s="$OWN_SECONDS" -v r="$1" 'BEGIN { exit !(f <= r * (s * 1.1 + 0.2)) }' ||
        fail "$FRAMES frames in $OWN_SECONDS s, more than $1 a second allow"
}

scenario_pace() {
    run_at "${DESIGNED_SETTINGS[@]}"
    within_pace "$CLASSIC"
    run_at "${DESIGNED_SETTINGS[@]}" --speed 200
    within_pace 200
    run_at "${DESIGNED_SETTINGS[@]}" --speed unlimited
}

# shellcheck disable=SC2034  # e2e_main runs them
ALL=(pace)
e2e_main "$@"
