#!/usr/bin/env bash
# CPU time of corvane+.scr under Wine, full screen, over some seconds of running against
# the same time resting with the display reported off (as the system reports it, by
# tools/unseen_notice), in shares of one core; the wine server's own time beside it, as it
# answers the program's questions about messages.
#
#   bench/rest_cpu.sh [SECONDS] [PATH/TO/corvane+.scr]
#
# The program defaults to the windows preset's build, made when missing; its folder must
# hold unseen_notice.exe. Needs the packages of the end-to-end tests, and corvane-sim for
# the settings file (CORVANE_SIM, else the native preset's build).
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_TO_RUN=${1:-5}
SCR=${2:-$ROOT/build/windows/bin/corvane+.scr}

if [[ ! -f "$SCR" ]]; then
    (cd "$ROOT" && cmake --preset windows >/dev/null &&
        cmake --build --preset windows --target corvane_scr unseen_notice >/dev/null) || exit 1
fi

source "$ROOT/tests/e2e/lib.sh"
e2e_init "$SCR"

notice() {
    wine "$TOOLS/unseen_notice.exe" CorvaneVuziSaver "Corvane Vuzi" "$1" 2>/dev/null ||
        fail "could not tell the screensaver: $1"
}

start_saver /s
expect_window "Corvane Vuzi" 60
sleep 2  # past the start-up
SERVER_PID=$(our_wineserver) || fail "no wine server for $WINEPREFIX"

# measure LABEL: the shares of a core that the screensaver and the wine server take over
# the time.
measure() {
    local saver server
    read -r saver server < <(cpu_shares "$SECONDS_TO_RUN" "$SAVER_PID" "$SERVER_PID")
    printf '  %-12s screensaver %5.1f %% of a core   wine server %5.1f %%\n' "$1" "$saver" "$server"
}

echo "corvane+.scr full screen at ${SCREEN_WIDTH}x$SCREEN_HEIGHT, $(wine --version 2>/dev/null)"
measure running
notice display-off
measure "display off"
notice display-on
measure "display on"
xdotool key shift
expect_exit "$SAVER_PID" 30
