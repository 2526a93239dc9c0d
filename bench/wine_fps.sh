#!/usr/bin/env bash
# Frames per second of corvane+.scr under Wine, full screen at 1920x1080 drawing "Webs",
# beside tools/naive_lines (the same 16 lines a frame drawn with a GDI pen straight onto a
# window), in one run on one X server; also the share of the loop's time spent presenting
# frames and looking at the message queue.
#
#   bench/wine_fps.sh [SECONDS] [BUILD_DIR]
#
# BUILD_DIR (default build/windows-bench) is configured from the windows preset with
# CORVANE_FRAME_COUNTER=ON and built when needed; that build writes its figures at exit.
# Needs the packages of the end-to-end tests (wine, xvfb, xdotool, x11-utils, imagemagick).
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_TO_RUN=${1:-20}
BUILD=${2:-$ROOT/build/windows-bench}

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
    cmake --preset windows -S "$ROOT" -B "$BUILD" -DCORVANE_FRAME_COUNTER=ON >/dev/null || exit 1
fi
cmake --build "$BUILD" -j 2 --target corvane_scr naive_lines >/dev/null || exit 1

source "$ROOT/tests/e2e/lib.sh"
SCREEN_WIDTH=1920
SCREEN_HEIGHT=1080
e2e_init "$BUILD/bin/corvane+.scr"
write_settings 4195  # "Webs", "Millions of Colors"

export WINE_VERSION
WINE_VERSION=$(wine --version 2>/dev/null)

figure() { awk -v key="$1" '$1 == key { print $2 }' "$2"; }

# The screensaver: runs until a key ends it; its figures are written as it ends.
export CORVANE_FRAME_COUNT_FILE
CORVANE_FRAME_COUNT_FILE=$(winepath -w "$E2E_WORK/saver.txt" 2>/dev/null)
start_saver /s
expect_window "Corvane Vuzi" 60
sleep "$SECONDS_TO_RUN"
xdotool key shift
expect_exit "$SAVER_PID" 60
[[ -s "$E2E_WORK/saver.txt" ]] || fail "no figures from the screensaver (not a CORVANE_FRAME_COUNTER build?)"
unset CORVANE_FRAME_COUNT_FILE

# The yardstick, for the same time on the same screen.
(cd "$E2E_WORK" && wine "$TOOLS/naive_lines.exe" "$SECONDS_TO_RUN" naive.txt) >/dev/null 2>&1
[[ -s "$E2E_WORK/naive.txt" ]] || fail "no figures from naive_lines"

saver_frames=$(figure frames "$E2E_WORK/saver.txt")
saver_seconds=$(figure seconds "$E2E_WORK/saver.txt")
pumping=$(figure pumping_seconds "$E2E_WORK/saver.txt")
presenting=$(figure presenting_seconds "$E2E_WORK/saver.txt")
naive_frames=$(figure frames "$E2E_WORK/naive.txt")
naive_seconds=$(figure seconds "$E2E_WORK/naive.txt")

awk -v sf="$saver_frames" -v ss="$saver_seconds" -v pu="$pumping" -v pr="$presenting" \
    -v nf="$naive_frames" -v ns="$naive_seconds" 'BEGIN {
    saver = sf / ss; naive = nf / ns
    printf "Webs, 1920x1080, %s\n", ENVIRON["WINE_VERSION"]
    printf "  corvane+.scr   %10.0f frames/s  (%d frames in %.1f s)\n", saver, sf, ss
    printf "  naive_lines    %10.0f frames/s  (%d frames in %.1f s)\n", naive, nf, ns
    printf "  ratio          %10.2f\n", saver / naive
    printf "  presenting     %9.1f %% of the loop (%.3f s)\n", 100 * pr / ss, pr
    printf "  message queue  %9.1f %% of the loop (%.3f s)\n", 100 * pu / ss, pu
}'
