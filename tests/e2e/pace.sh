#!/usr/bin/env bash
# The frames' pace under Wine: at the classic pace about a thousand frames a second, spread
# over the run; unlimited, far more; either way a key ends the screensaver at once. The
# program under test is the windows-counted build, which writes its frame figures at exit.
#
#   pace.sh PATH/TO/windows-counted/bin/corvane+.scr
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SAVER="Corvane Vuzi"
RUN_SECONDS=4
CLASSIC=1000

# frames_per_second FIGURES: frames over seconds, from the program's figures.
frames_per_second() {
    awk '$1 == "frames" { f = $2 } $1 == "seconds" { s = $2 } END { if (s > 0) printf "%d", f / s }' "$1"
}

# run_at SETTINGS...: the screensaver runs a few seconds with these settings, then a key
# ends it; its frames per second in FPS.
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
    expect_exit "$SAVER_PID" 5
    [[ -s "$figures" ]] || fail "no figures written (not a windows-counted build?)"
    FPS=$(frames_per_second "$figures")
    log "$* : $FPS frames a second"
}

# The upper bounds are the pace's; the lower ones leave room for a busy machine, where the
# saver at idle priority gets what the others leave.
scenario_pace() {
    local classic
    run_at "${DESIGNED_SETTINGS[@]}"
    classic=$FPS
    ((classic > CLASSIC / 2 && classic < CLASSIC * 13 / 10)) ||
        fail "the classic pace ran $classic frames a second"
    run_at "${DESIGNED_SETTINGS[@]}" --speed 200
    ((FPS > 100 && FPS < 260)) || fail "200 frames a second ran $FPS"
    run_at "${DESIGNED_SETTINGS[@]}" --speed unlimited
    ((FPS > classic * 3 / 2)) || fail "unlimited ran only $FPS frames a second"
}

# shellcheck disable=SC2034  # e2e_main runs them
ALL=(pace)
e2e_main "$@"
