#!/usr/bin/env bash
# How fast corvane+.scr answers input under Wine, on a virtual desktop with a window
# manager as users have: from the input event to its visible effect, in milliseconds, the
# median of repeated runs. The times include starting xdotool (a few ms) and polling.
#
#   bench/latency.sh [RUNS] [PATH/TO/corvane+.scr]
#
# The program's folder must hold the test helpers (the windows preset builds them there);
# the settings file comes from corvane-sim (CORVANE_SIM, else the native preset's build).
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RUNS=${1:-7}
SCR=${2:-$ROOT/build/windows/bin/corvane+.scr}

source "$ROOT/tests/e2e/lib.sh"
source "$ROOT/tests/e2e/controls.sh"
e2e_init "$SCR"
SAVER="Corvane Vuzi"
ABOUT="About Corvane Vuzi"
PROPERTIES="Corvane Vuzi properties"

# measure NAME PREPARE INPUT EFFECT: runs PREPARE, then times from INPUT to EFFECT (see
# input_to_effect.py), RUNS times.
measure() {
    local name=$1 prepare=$2 run times=()
    for ((run = 0; run < RUNS; run++)); do
        $prepare
        sleep 0.3
        times+=("$(python3 "$ROOT/bench/input_to_effect.py" "$($3)" "$($4)")") ||
            fail "$name: no effect"
    done
    printf '| %-35s | %6s |\n' "$name" "$(printf '%s\n' "${times[@]}" | median)"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "-") }'; }

# click_on TITLE CAPTION: a click in the middle of that control of that window.
click_on() {
    { read_controls "$1" && control_place "$2"; } || fail "no control \"$2\" in \"$1\""
    window_geometry "$(window_id "$1")" || fail "no window $1"
    echo "click:$((WIN_X + CTRL_X + CTRL_W / 2)),$((WIN_Y + CTRL_Y + CTRL_H / 2))"
}

# The first F1 may come before the screensaver takes keys.
f1_shows() {
    xdotool key F1
    wait_for 3 has_window "$ABOUT"
}
information_screen() {
    has_window "$ABOUT" && return
    wait_for 30 f1_shows || fail "F1 did not show the information screen"
}
no_information_screen() {
    has_window "$ABOUT" || return 0
    xdotool key Escape
    wait_for 10 no_window "$ABOUT" || fail "Esc did not close the information screen"
}
properties() {
    has_window "$PROPERTIES" && return
    xdotool key space
    wait_for 10 has_window "$PROPERTIES" || fail "Space showed nothing"
}
# A fresh screensaver, for what only its first dialog or its end can show.
new_saver() {
    if [[ -n "${SAVER_PID:-}" ]] && running "$SAVER_PID"; then
        kill "$SAVER_PID"
        expect_exit "$SAVER_PID" 10
    fi
    start_saver /s
    expect_window "$SAVER" 60
    sleep 1
}
# Space on the properties presses their focused OK, which hides them.
properties_hidden_by_keys() {
    properties
    xdotool key space
    wait_for 10 no_window "$PROPERTIES" || fail "Space on OK did not hide the properties"
}
forget_tool() {
    information_screen
    rm -f "$WORK/tool/MSINFO32.EXE.ran"
}
press() { echo "key:$1"; }
saver_exit() { echo "exit:$SAVER_PID"; }
about_ok() { click_on "$ABOUT" OK; }
properties_ok() { click_on "$PROPERTIES" OK; }

# The system-information tool is a stand-in that leaves a mark when it starts.
mkdir -p "$WORK/tool"
cp "$TOOLS/marker.exe" "$WORK/tool/MSINFO32.EXE"
wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH /t REG_SZ \
    /d "Z:${WORK//\//\\}\\tool\\MSINFO32.EXE" /f /reg:32 >/dev/null 2>&1

new_saver
information_screen
no_information_screen

echo "Latency under Wine $(wine --version 2>/dev/null) with openbox, median of $RUNS runs:"
printf '| %-35s | %6s |\n' "From the input to" "ms"
printf '|%s|%s|\n' "-------------------------------------" "--------"
measure "F1: information screen shown" no_information_screen "press F1" "echo shown:$ABOUT"
measure "Enter on it: gone" information_screen "press Return" "echo gone:$ABOUT"
measure "Esc on it: gone" information_screen "press Escape" "echo gone:$ABOUT"
measure "Alt+S on it: tool started" forget_tool "press Alt_L+s" \
    "echo file:$WORK/tool/MSINFO32.EXE.ran"
measure "its OK clicked: gone" information_screen about_ok "echo gone:$ABOUT"
measure "Space, first time: properties shown" new_saver "press space" "echo shown:$PROPERTIES"
measure "Space again: properties shown" properties_hidden_by_keys "press space" \
    "echo shown:$PROPERTIES"
measure "their OK clicked: hidden" properties properties_ok "echo gone:$PROPERTIES"
measure "a key on the saver: program gone" new_saver "press x" saver_exit
