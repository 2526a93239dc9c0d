#!/usr/bin/env bash
# End-to-end tests of corvane+.scr under Wine in a private X server.
#
#   run.sh PATH/TO/corvane+.scr [SCENARIO...]     all scenarios when none is named
#
# The helper programs (screensaver_active.exe, preview_host.exe, window_controls.exe) are
# taken from the program's folder. Each scenario gets its own X server, Wine prefix and
# program folder. E2E_PREFIX_TEMPLATE=DIR keeps one booted prefix to copy from; E2E_KEEP=1
# keeps the work folders. Exits 77 (skipped) when the program or a needed tool is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$E2E_DIR/controls.sh"

SAVER="Corvane Vuzi"
PROPERTIES="Corvane Vuzi properties"

# In the properties dialog, "Webs", then OK.
click_webs_then_ok() {
    click_control "$PROPERTIES" "Webs"
    sleep 1
    click_control "$PROPERTIES" "OK"
}

# expect_settings CODE: the style-and-scheme code that the settings file starts with.
expect_settings() {
    local code
    code=$(head -n 1 "$PROG/fhkoyknr.iqn" | tr -d ' \r')
    [[ "$code" == "$1" ]] || fail "settings saved as '$code', expected $1"
}

# Full screen: a black window over the whole screen grows a four-fold symmetric pattern.
scenario_full_screen() {
    activation on >/dev/null
    start_saver /s
    expect_window "$SAVER" 60
    window_geometry "$(window_id "$SAVER")"
    [[ "$WIN_X $WIN_Y $WIN_W $WIN_H" == "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" ]] ||
        fail "window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H, not over the screen"
    expect_activation 0
    instance_file_written || fail "no instance record"

    pattern_grown() {
        screenshot "$E2E_WORK/shot.png"
        at_least "$(check lit "$E2E_WORK/shot.png")" 0.02
    }
    wait_for 60 pattern_grown || fail "no pattern after 60 s"
    local mirrors
    read -r -a mirrors <<<"$(check symmetry "$E2E_WORK/shot.png")"
    log "lit pixels with their colour at the mirror image: ${mirrors[0]} across the vertical, ${mirrors[1]} across the horizontal centre line"
    at_least "${mirrors[0]}" 0.9 && at_least "${mirrors[1]}" 0.9 || fail "pattern not symmetric"

    xdotool key shift  # Shift alone is a key like any other
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# The mouse: movements along one axis leave the screensaver running, a diagonal one ends
# it. Each is a path of small steps, as a hand makes: the random restart of the start-up
# routine, many times a second at full speed, makes the next movement a new reference.
move_along() {  # move_along DX DY: ten steps
    local step
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove_relative -- "$1" "$2"
        sleep 0.05
    done
}

scenario_mouse() {
    xdotool mousemove $((SCREEN_WIDTH / 2)) $((SCREEN_HEIGHT / 2))
    start_saver /s
    expect_window "$SAVER" 60
    sleep 2
    move_along 4 0
    expect_running "$SAVER_PID" 3
    move_along 0 -4
    expect_running "$SAVER_PID" 3
    move_along 3 3
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# Space opens the properties dialog over the running screensaver, with the pointer in the
# middle of the screen, and the pattern goes on. OK saves the choice and hides the dialog;
# the screensaver goes on and takes keys again. A mouse button on it ends it, dialog or not.
scenario_space() {
    xdotool mousemove 100 100
    start_saver /s
    expect_window "$SAVER" 60
    sleep 2
    xdotool key space
    expect_window "$PROPERTIES" 30
    local dialog pointer
    dialog=$(window_id "$PROPERTIES")
    window_geometry "$dialog"
    pointer=$(xdotool getmouselocation --shell | grep -E '^[XY]=' | tr '\n' ' ')
    [[ "$pointer" == "X=$((SCREEN_WIDTH / 2)) Y=$((SCREEN_HEIGHT / 2)) " ]] ||
        fail "pointer at $pointer, not in the middle of the screen"

    screenshot "$E2E_WORK/before.png"
    sleep 2
    screenshot "$E2E_WORK/after.png"
    running "$SAVER_PID" || fail "the screensaver ended"
    local changed
    changed=$(check changed "$E2E_WORK/before.png" "$E2E_WORK/after.png" \
        "$WIN_X" "$WIN_Y" $((WIN_X + WIN_W)) $((WIN_Y + WIN_H)))
    log "pattern changed in $changed of the screen around the dialog"
    at_least "$changed" 0.001 || fail "the pattern stood still behind the dialog"

    click_webs_then_ok
    wait_for 30 no_window "$PROPERTIES" || fail "OK did not hide the dialog"
    expect_running "$SAVER_PID" 2
    expect_settings 4195

    xdotool key space
    expect_window "$PROPERTIES" 30
    xdotool mousemove 20 20 click 1
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# The first run, with no settings file: the information screen comes up over the running
# screensaver; its OK saves the designed settings and the screensaver goes on.
scenario_first_run() {
    rm -f "$PROG/fhkoyknr.iqn"
    start_saver /s
    expect_window "About Corvane Vuzi" 60
    click_control "About Corvane Vuzi" "OK"
    wait_for 30 no_window "About Corvane Vuzi" || fail "OK did not close the information screen"
    wait_for 10 test -s "$PROG/fhkoyknr.iqn" || fail "no settings file"
    cmp -s "$PROG/fhkoyknr.iqn" <(settings_text 4145) || fail "settings file is not the designed one"
    expect_running "$SAVER_PID" 2
    has_window "$SAVER" || fail "no screensaver window"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# A second instance ends at once and leaves the first and the activation alone.
scenario_second_instance() {
    start_saver /s
    local first=$SAVER_PID
    expect_window "$SAVER" 60
    expect_activation 0
    start_saver /s
    watch_saver
    expect_exit "$SAVER_PID" 15
    log "the second instance lived $(saver_lifetime) s, Wine's start included"
    running "$first" || fail "the first instance ended"
    local windows
    windows=$(xdotool search --onlyvisible --name "^$SAVER\$" | wc -l)
    ((windows == 1)) || fail "$windows screensaver windows"
    expect_activation 0
    xdotool key shift
    expect_exit "$first" 30
    expect_activation 1
}

# "/a" (change password) is not supported: the program ends at once, switching the
# activation on, and records no instance.
scenario_password() {
    activation off >/dev/null
    start_saver /a
    expect_exit "$SAVER_PID" 30
    instance_file_written && fail "instance record written"
    expect_activation 1
}

# "/c": the properties dialog alone; a choice, then OK, saves it and ends the program.
scenario_dialog() {
    activation off >/dev/null
    start_saver /c
    expect_window "$PROPERTIES" 60
    has_window "$SAVER" && fail "the screensaver window shows"
    click_webs_then_ok
    expect_exit "$SAVER_PID" 30
    instance_file_written && fail "instance record written"
    expect_settings 4195
    expect_activation 1
}

# "/p HANDLE": drawn into the host window, nothing of its own shows, ends by itself after
# 5.6 s and leaves the activation as it was.
scenario_preview() {
    activation off >/dev/null
    (cd "$E2E_WORK" && exec wine "$TOOLS/preview_host.exe" "$E2E_WORK/host.txt" 100 100) \
        >"$E2E_WORK/host.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for 60 test -s "$E2E_WORK/host.txt" || fail "no preview host"
    local handle
    handle=$(tr -d '\r\n' <"$E2E_WORK/host.txt")
    expect_window "Preview host" 30
    start_saver /p "$handle"
    watch_saver
    sleep 3
    running "$SAVER_PID" || fail "the preview ended early"
    has_window "$SAVER" && fail "the screensaver window shows"
    # The copy and the marker pixel come one after the other: some screenshot shows both.
    marker_shown() {
        screenshot "$E2E_WORK/preview.png"
        [[ "$(check pixel "$E2E_WORK/preview.png" $((100 + 144)) $((100 + 108)))" == "29 156 203" ]]
    }
    wait_for 2 marker_shown || fail "no marker pixel in the host window"
    local grey
    grey=$(check share "$E2E_WORK/preview.png" 100 100 252 212 128 128 128)
    at_least 0.05 "$grey" || fail "$grey of the host window still shows its own grey"
    expect_exit "$SAVER_PID" 60
    local took
    took=$(saver_lifetime)
    log "the preview lived $took s, Wine's start included"
    at_least "$took" 5.6 || fail "preview ended after $took s, before its time limit"
    expect_activation 0
}

# Nobody can see the screen: while the display is off, or the session locked, the pattern
# stands still, and it goes on when the screen can be seen again. A key while resting ends
# the screensaver and switches the activation back on.
scenario_rest() {
    notice() {
        wine "$TOOLS/unseen_notice.exe" CorvaneVuziSaver "$SAVER" "$1" 2>/dev/null ||
            fail "could not tell the screensaver: $1"
    }
    changed_in_a_second() {
        screenshot "$E2E_WORK/before.png"
        sleep 1
        screenshot "$E2E_WORK/after.png"
        check changed "$E2E_WORK/before.png" "$E2E_WORK/after.png"
    }
    pattern_moves() { at_least "$(changed_in_a_second)" 0.001; }

    start_saver /s
    expect_window "$SAVER" 60
    expect_activation 0
    wait_for 60 pattern_moves || fail "no pattern grows"
    local away back changed
    for away in display-off lock; do
        back=$([[ "$away" == lock ]] && echo unlock || echo display-on)
        notice "$away"
        changed=$(changed_in_a_second)
        [[ "$changed" == 0.0000 ]] || fail "the pattern changed in $changed of the screen after $away"
        running "$SAVER_PID" || fail "the screensaver ended after $away"
        notice "$back"
        wait_for 10 pattern_moves || fail "the pattern stood still after $back"
    done
    notice lock
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

ALL=(full_screen mouse space first_run second_instance password dialog preview rest)

e2e_main "$@"
