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
ABOUT="About Corvane Vuzi"

# In the properties dialog, "Webs", then OK.
click_webs_then_ok() {
    click_control "$PROPERTIES" "Webs"
    sleep 1
    click_control "$PROPERTIES" "OK"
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
        screenshot "$WORK/shot.png"
        at_least "$(check lit "$WORK/shot.png")" 0.02
    }
    wait_for 60 pattern_grown || fail "no pattern after 60 s"
    local mirrors
    read -r -a mirrors <<<"$(check symmetry "$WORK/shot.png")"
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
    for _ in 1 2 3 4 5 6 7 8 9 10; do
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

    screenshot "$WORK/before.png"
    sleep 2
    screenshot "$WORK/after.png"
    running "$SAVER_PID" || fail "the screensaver ended"
    local changed
    changed=$(check changed "$WORK/before.png" "$WORK/after.png" \
        "$WIN_X" "$WIN_Y" $((WIN_X + WIN_W)) $((WIN_Y + WIN_H)))
    log "pattern changed in $changed of the screen around the dialog"
    at_least "$changed" 0.001 || fail "the pattern stood still behind the dialog"

    click_webs_then_ok
    wait_for 30 no_window "$PROPERTIES" || fail "OK did not hide the dialog"
    expect_running "$SAVER_PID" 2
    expect_settings --style webs --scheme millions --density 50

    xdotool key space
    expect_window "$PROPERTIES" 30
    xdotool mousemove 20 20 click 1
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# The first run, with no settings file: the information screen comes up over the running
# screensaver; its OK saves the designed settings and the screensaver goes on.
scenario_first_run() {
    rm -f "${PROG:?}/$SETTINGS_NAME"
    start_saver /s
    expect_window "$ABOUT" 60
    click_control "$ABOUT" "OK"
    wait_for 30 no_window "$ABOUT" || fail "OK did not close the information screen"
    wait_for 10 test -s "$PROG/$SETTINGS_NAME" || fail "no settings file"
    expect_settings "${DESIGNED_SETTINGS[@]}"
    expect_running "$SAVER_PID" 2
    has_window "$SAVER" || fail "no screensaver window"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# Keys go where the user aimed them. Without a window manager every close of a dialog
# stalls Wine for 2 s: an Enter typed meanwhile at the information screen, still on the
# screen, must not end the screensaver, nor the repeats of an Enter held down on it.
scenario_keys_for_a_closing_dialog() {
    kill "$WM_PID"
    WM_PID=""
    start_saver /s
    expect_window "$SAVER" 60
    sleep 1
    xdotool key F1
    expect_window "$ABOUT" 30
    sleep 0.5
    xdotool key Return
    sleep 0.3
    xdotool key Return
    wait_for 10 no_window "$ABOUT" || fail "Enter did not close the information screen"
    expect_running "$SAVER_PID" 2

    xdotool key F1
    expect_window "$ABOUT" 30
    sleep 0.5
    xdotool keydown Return
    sleep 3
    xdotool keyup Return
    wait_for 10 no_window "$ABOUT" || fail "Enter did not close the information screen"
    expect_running "$SAVER_PID" 2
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
    windows=$(find_windows --onlyvisible --name "^$SAVER\$" | wc -l)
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

# "/c": the properties dialog alone; a choice, then OK, saves it and ends the program,
# leaving the activation as it was.
scenario_dialog() {
    keep_wine_server
    activation off >/dev/null
    start_saver /c
    expect_window "$PROPERTIES" 60
    has_window "$SAVER" && fail "the screensaver window shows"
    click_webs_then_ok
    expect_exit "$SAVER_PID" 30
    instance_file_written && fail "instance record written"
    expect_settings --style webs --scheme millions --density 50
    expect_activation 0
}

# A click sent to OK by another program (as automation tools send it) ends "/c" as a real
# click does: the program must not stay behind, hidden, holding the single-instance lock.
scenario_dialog_sent_click() {
    start_saver /c
    expect_window "$PROPERTIES" 60
    wine "$TOOLS/send_click.exe" "$PROPERTIES" OK || fail "no OK button to click"
    expect_exit "$SAVER_PID" 10
    expect_settings "${DESIGNED_SETTINGS[@]}"
    expect_activation 1
}

# "/p HANDLE": drawn into the host window, nothing of its own shows, ends by itself after
# 5.6 s and leaves the activation as it was.
# start_preview_host: a stand-in for the Display control panel's preview window, its
# process id in HOST_PID and its window handle in HOST_HANDLE.
start_preview_host() {
    rm -f "$WORK/host.txt"
    (cd "$WORK" && exec wine "$TOOLS/preview_host.exe" "$WORK/host.txt" 100 100) \
        >"$WORK/host.log" 2>&1 &
    HOST_PID=$!
    end_at_exit "$HOST_PID"
    wait_for 60 test -s "$WORK/host.txt" || fail "no preview host"
    HOST_HANDLE=$(tr -d '\r\n' <"$WORK/host.txt")
    expect_window "Preview host" 30
}

close_preview_host() {
    kill "$HOST_PID"
    expect_exit "$HOST_PID" 10
    wait_for 10 no_window "Preview host" || fail "the preview host's window stays"
}

# marker_seen: whether a screenshot shows the preview's marker pixel in the host window
# before the preview ends. Every frame copies the picture into the host and then sets the
# marker, so a screenshot taken between the two shows the copy alone: look again.
marker_seen() {
    while running "$SAVER_PID"; do
        screenshot "$WORK/preview.png"
        [[ "$(check pixel "$WORK/preview.png" $((100 + 144)) $((100 + 108)))" == "29 156 203" ]] &&
            return 0
    done
    return 1
}

scenario_preview() {
    activation off >/dev/null
    start_preview_host
    start_saver /p "$HOST_HANDLE"
    watch_saver
    sleep 3
    running "$SAVER_PID" || fail "the preview ended early"
    has_window "$SAVER" && fail "the screensaver window shows"
    marker_seen || fail "no marker pixel in the host window"
    local grey
    grey=$(check share "$WORK/preview.png" 100 100 252 212 128 128 128)
    at_least 0.05 "$grey" || fail "$grey of the host window still shows its own grey"
    expect_exit "$SAVER_PID" 60
    local took
    took=$(saver_lifetime)
    log "the preview lived $took s, Wine's start included"
    at_least "$took" 5.6 || fail "preview ended after $took s, before its time limit"
    expect_activation 0
}

# Every preview ends by its time limit, whatever its window and however often the random
# restart sets it up again (at full speed, without a window to copy into, several times a
# second); and the screensaver starts normally right after.
scenario_preview_ends() {
    start_preview_host
    local closed=$HOST_HANDLE
    close_preview_host
    start_preview_host
    local live=$HOST_HANDLE
    local case argument took
    for case in "live host:$live" "no handle:" "garbage:x!9" "closed window:$closed" \
        "host closed during the preview:$live"; do
        argument=${case#*:}
        rm -f "$WORK/lifetime"
        start_saver /p $argument
        watch_saver
        if [[ "$case" == "host closed during the preview:"* ]]; then
            sleep 2
            close_preview_host
        fi
        expect_exit "$SAVER_PID" 20
        took=$(saver_lifetime)
        log "${case%%:*}: the preview lived $took s, Wine's start included"
        at_least "$took" 5.0 && at_least 7.5 "$took" || fail "${case%%:*}: ended after $took s"
    done
    start_saver /s
    expect_window "$SAVER" 30
    expect_running "$SAVER_PID" 2
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# Two monitors side by side: the pattern grows on the primary and the other one is black;
# the dialogs and the preview show on the primary; a click on the other monitor, or a key
# with the pointer there, ends the screensaver.
scenario_two_monitors() {
    use_two_monitors
    # The pointer rests on the other monitor from the start: moving it there would be a
    # diagonal movement, which ends the screensaver.
    xdotool mousemove 1100 200
    start_saver /s
    expect_window "$SAVER" 60
    pattern_on_primary() {
        screenshot "$WORK/shot.png"
        "$CONVERT" "$WORK/shot.png" -crop 800x600+0+0 +repage "$WORK/primary.png"
        at_least "$(check lit "$WORK/primary.png")" 0.02
    }
    wait_for 60 pattern_on_primary || fail "no pattern on the primary monitor"
    local black mirrors
    black=$(check share "$WORK/shot.png" 800 0 1440 480 0 0 0)
    at_least "$black" 0.999 || fail "only $black of the other monitor is black"
    read -r -a mirrors <<<"$(check symmetry "$WORK/primary.png")"
    at_least "${mirrors[0]}" 0.9 && at_least "${mirrors[1]}" 0.9 ||
        fail "pattern not symmetric on the primary: ${mirrors[*]}"

    on_primary() {
        window_geometry "$(window_id "$1")" || fail "no window $1"
        ((WIN_X >= 0 && WIN_Y >= 0 && WIN_X + WIN_W <= 800 && WIN_Y + WIN_H <= 600)) ||
            fail "$1 at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H, not on the primary monitor"
    }
    xdotool key F1
    expect_window "$ABOUT" 30
    on_primary "$ABOUT"
    xdotool key Escape
    wait_for 10 no_window "$ABOUT" || fail "Esc did not close the information screen"
    xdotool key space
    expect_window "$PROPERTIES" 30
    on_primary "$PROPERTIES"
    xdotool mousemove 1100 200 click 1
    expect_exit "$SAVER_PID" 30
    expect_activation 1

    activation off >/dev/null
    xdotool mousemove 1100 200
    start_saver /s
    expect_window "$SAVER" 60
    sleep 2
    xdotool key x
    expect_exit "$SAVER_PID" 30
    expect_activation 1

    start_preview_host
    start_saver /p "$HOST_HANDLE"
    marker_seen || fail "no preview in the host window on the primary"
    expect_exit "$SAVER_PID" 30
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
        screenshot "$WORK/before.png"
        sleep 1
        screenshot "$WORK/after.png"
        check changed "$WORK/before.png" "$WORK/after.png"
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

# Any program on the desktop can post the screensaver's window any message with any
# numbers. Power reports posted with made-up data (the system sends its own) neither end
# the screensaver nor stop its pattern; a key still ends it.
scenario_posted_messages() {
    local power_broadcast=0x218 power_setting_change=0x8013
    start_saver /s
    expect_window "$SAVER" 60
    expect_activation 0
    sleep 1
    wine "$TOOLS/post_message.exe" CorvaneVuziSaver "$SAVER" "$power_broadcast" \
        "$power_setting_change" 0x1244 0x1 0x10000 0x7fff0000 0xdeadbeef 0xffffffff >/dev/null 2>&1 ||
        fail "could not post to the screensaver"
    expect_running "$SAVER_PID" 2
    screenshot "$WORK/before.png"
    sleep 1
    screenshot "$WORK/after.png"
    at_least "$(check changed "$WORK/before.png" "$WORK/after.png")" 0.001 ||
        fail "the pattern stood still after the posted reports"
    expect_activation 0
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# Made-up messages, as any program on the desktop can post or send them to the program's
# windows, with numbers that point nowhere (each row: MESSAGE WPARAM LPARAM...). None of
# them may crash the program or end it; the display's size comes from the system, a new
# resolution's place is worked out by the dialog, and pointers are read only where the
# system passes real ones.
MADE_UP_MESSAGES=(
    "0x7e 32 0xffffffff 0x7fffffff 0xdeadbeef 0x4e204e20"   # WM_DISPLAYCHANGE
    "0x2e0 0x00600060 0x1254 0 0xffffffff"                  # WM_DPICHANGED
    "0x2e0 0x00c000c0 0x1254 0"
    "0x2e0 0xffffffff 0x1254 0"
    "0x24 0 0x1254 0xffffffff"                              # WM_GETMINMAXINFO
    "0x47 0 0x1254 0xffffffff"                              # WM_WINDOWPOSCHANGED
    "0x81 0 0x1254 0xffffffff"                              # WM_NCCREATE
    "0x114 0 0x1254 0xffffffff"                             # WM_HSCROLL
    "0x114 5 0x1254 0"
    "0x133 0x1254 0x1254 0xffffffff"                        # WM_CTLCOLOREDIT
    "0x135 0x1254 0x1254 0xffffffff"                        # WM_CTLCOLORBTN
    "0x138 0x1254 0x1254 0xffffffff"                        # WM_CTLCOLORSTATIC
    "0x6 1 0x1254 0xffffffff"                               # WM_ACTIVATE
    "0x14 0x1254 0"                                         # WM_ERASEBKGND
    "0x20 0x1254 0x1254"                                    # WM_SETCURSOR
    "0x113 2 0 0x1254"                                      # WM_TIMER, the preview's id
    "0x218 0x8013 0x1254 0xffffffff"                        # WM_POWERBROADCAST
    "0x313 0 0x00640064"                                    # the taskbar's system menu
    "0x3e8 0 0"
)

# made_up_messages CLASS TITLE: posts, then sends, every row of MADE_UP_MESSAGES to the
# window; the answers (posted, refused, answered, timed out) are counted in the log.
made_up_messages() {
    local row how answers
    for how in post send; do
        answers=""
        for row in "${MADE_UP_MESSAGES[@]}"; do
            local -a numbers
            read -r -a numbers <<<"$row"
            local flag=()
            [[ "$how" == send ]] && flag=(--send)
            local out
            out=$(wine "$TOOLS/post_message.exe" "${flag[@]}" "$1" "$2" "${numbers[@]}" 2>/dev/null) ||
                fail "no window \"$2\" to $how to (row $row)"
            answers+=${out//$'\r'/}$'\n'
        done
        log "$how to \"$2\": $(grep . <<<"$answers" | sort | uniq -c | tr -s ' \n' ' ')"
    done
}

# expect_exit_status PID STATUS SECONDS: the process ends within the time with that status
# (a crash under Wine ends with 5, a C++ terminate with 3).
expect_exit_status() {
    expect_exit "$1" "$3"
    local status=0
    wait "$1" || status=$?
    ((status == $2)) || fail "process $1 ended with status $status, not $2"
}

# Made-up messages to the running screensaver leave it running, drawing, with the
# activation off; a key then ends it as ever.
scenario_made_up_messages_full_screen() {
    activation on >/dev/null
    start_saver /s
    expect_window "$SAVER" 60
    expect_activation 0
    made_up_messages CorvaneVuziSaver "$SAVER"
    expect_running "$SAVER_PID" 1
    window_geometry "$(window_id "$SAVER")"
    [[ "$WIN_X $WIN_Y $WIN_W $WIN_H" == "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" ]] ||
        fail "window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H after the messages, not over the screen"
    screenshot "$WORK/before.png"
    sleep 1
    screenshot "$WORK/after.png"
    at_least "$(check changed "$WORK/before.png" "$WORK/after.png")" 0.001 ||
        fail "the pattern stood still after the messages"
    expect_activation 0
    xdotool key shift
    expect_exit_status "$SAVER_PID" 0 30
    expect_activation 1
}

# The scroll bars' button-down messages, sent with odd numbers: each puts the bar into
# following the mouse until the button comes up, so the sends wait (two seconds each, the
# sender's limit). TITLE: the dialog.
press_scroll_bars() {
    local bar message numbers
    for bar in 0 1; do
        for message in 0x201 0x203; do
            for numbers in "0xdeadbeef 0xffffffff" "0xffffffff 0"; do
                # shellcheck disable=SC2086  # the two numbers
                wine "$TOOLS/post_message.exe" --send --child ScrollBar "$bar" CorvaneVuziDialog \
                    "$1" "$message" $numbers >/dev/null 2>&1 || fail "no scroll bar $bar in \"$1\""
            done
        done
    done
}

# The dialog over the running screensaver takes made-up messages, stays, and goes with Esc;
# with a scroll bar pressed by messages, closing it lets the screensaver go on. A key then
# ends it.
scenario_made_up_messages_dialog_over_full_screen() {
    activation on >/dev/null
    xdotool mousemove 100 100
    start_saver /s
    expect_window "$SAVER" 60
    sleep 1
    xdotool key space
    expect_window "$PROPERTIES" 30
    made_up_messages CorvaneVuziDialog "$PROPERTIES"
    expect_running "$SAVER_PID" 1
    has_window "$PROPERTIES" || fail "the dialog went"
    xdotool key Escape
    wait_for 10 no_window "$PROPERTIES" || fail "Esc did not close the dialog"

    xdotool key space
    expect_window "$PROPERTIES" 30
    press_scroll_bars "$PROPERTIES"
    xdotool key alt+F4
    wait_for 10 no_window "$PROPERTIES" || fail "Alt+F4 did not close the dialog"
    expect_running "$SAVER_PID" 1
    screenshot "$WORK/before.png"
    sleep 1
    screenshot "$WORK/after.png"
    at_least "$(check changed "$WORK/before.png" "$WORK/after.png")" 0.001 ||
        fail "the pattern stood still after the dialog closed"
    expect_activation 0
    xdotool key shift
    expect_exit_status "$SAVER_PID" 0 30
    expect_activation 1
}

# "/c" takes the same messages; with a scroll bar pressed by messages, closing the dialog
# still ends the program, so the next "/c" shows its dialog. The dialog leaves the
# activation as it found it; Esc closes it and saves nothing.
scenario_made_up_messages_dialog() {
    keep_wine_server
    activation off >/dev/null
    start_saver /c
    expect_window "$PROPERTIES" 60
    made_up_messages CorvaneVuziDialog "$PROPERTIES"
    press_scroll_bars "$PROPERTIES"
    has_window "$PROPERTIES" || fail "the dialog went"
    xdotool key alt+F4
    expect_exit_status "$SAVER_PID" 0 30
    expect_activation 0

    local saved="$WORK/saved"
    cp "$PROG/$SETTINGS_NAME" "$saved"
    start_saver /c
    expect_window "$PROPERTIES" 60
    click_control "$PROPERTIES" "Webs"
    sleep 1
    xdotool key Escape
    expect_exit_status "$SAVER_PID" 0 30
    cmp -s "$saved" "$PROG/$SETTINGS_NAME" || fail "Esc saved the settings"
    expect_activation 0
    activation on >/dev/null
    start_saver /c
    expect_window "$PROPERTIES" 60
    wine "$TOOLS/send_click.exe" "$PROPERTIES" OK || fail "no OK button to click"
    expect_exit_status "$SAVER_PID" 0 30
    expect_activation 1
}

# Input posted to a preview's hidden window ends the preview early, and leaves the
# activation as it was, off or on.
scenario_preview_ended_by_input() {
    start_preview_host
    local message was
    for message in 0x100 0x201 0x10 0x104 0x204 0x207 0x20b 0x290; do
        for was in 0 1; do
            activation "$([[ $was == 1 ]] && echo on || echo off)" >/dev/null
            start_saver /p "$HOST_HANDLE"
            wait_for 30 wine "$TOOLS/post_message.exe" CorvaneVuziSaver "$SAVER" "$message" \
                0x20 0x00100010 >/dev/null 2>&1 || fail "no preview window to post $message to"
            expect_exit_status "$SAVER_PID" 0 30
            [[ "$(activation)" == "$was" ]] ||
                fault "message $message ended the preview with the activation $(activation), not $was"
        done
    done
}

# A read-only settings file is not the program's to replace: OK leaves it as it was and
# saves in the user's own folder, whose copy the program reads and saves from then on.
scenario_read_only_settings() {
    local file="$PROG/$SETTINGS_NAME" user_copy
    chmod 444 "$file"
    start_saver /c
    expect_window "$PROPERTIES" 60
    click_webs_then_ok
    expect_exit "$SAVER_PID" 30
    cmp -s "$file" <(settings_file "${DESIGNED_SETTINGS[@]}") || fail "the read-only settings file was changed"
    [[ "$(stat -c %a "$file")" == 444 ]] || fail "the settings file is no longer read-only"
    user_copy=$(find "$WINEPREFIX/drive_c/users" -name "$SETTINGS_NAME" | head -n 1)
    [[ -n "$user_copy" ]] || fail "no settings saved in the user's folder"
    cmp -s "$user_copy" <(settings_file --style webs --scheme millions --density 50) || fail "the user's copy does not hold Webs"

    start_saver /c
    expect_window "$PROPERTIES" 60
    wine "$TOOLS/send_click.exe" "$PROPERTIES" OK || fail "no OK button to click"
    expect_exit "$SAVER_PID" 30
    cmp -s "$user_copy" <(settings_file --style webs --scheme millions --density 50) || fail "the user's copy was not the one read"
    cmp -s "$file" <(settings_file "${DESIGNED_SETTINGS[@]}") || fail "the read-only settings file was changed"
}

# keyboard_state: what the keys have done to the properties dialog, as "FOCUSED|CHECKED":
# the caption of the control with the focus (its class when it has none), and the
# captions of the checked options, comma-separated, in the dialog's order.
keyboard_state() {
    read_controls "$PROPERTIES" || return 1
    awk -F'\t' '
        $4 ~ /focused/ { focused = ($2 == "" ? $1 : $2) }
        $1 == "Button" && $4 ~ /checked/ { checked = checked (checked == "" ? "" : ",") $2 }
        END { print focused "|" checked }' <<<"$CONTROLS"
}

state_is() { [[ "$(keyboard_state)" == "$1" ]]; }

# expect_keys KEY STATE: the key, then the dialog in that state (see keyboard_state).
expect_keys() {
    xdotool key "$1"
    wait_for 5 state_is "$2" || fail "after $1: '$(keyboard_state)', expected '$2'"
}

# The properties dialog by keyboard alone. It opens with the focus on OK; Tab reaches each
# frame's options as one group, at its selected option; the arrow keys move through the
# group and select as they go, every draw style and colour scheme that shows in turn;
# Enter or Space on the focused OK saves, and the next opening reads back the saved
# choice. Hidden options never appear.
scenario_keyboard_dialog() {
    local style scheme state
    start_saver /c
    expect_window "$PROPERTIES" 60
    wait_for 10 state_is "OK|Lines,Millions of Colors" ||
        fail "the dialog opened as '$(keyboard_state)'"
    ! grep -qE $'\t(Ellipses|Holiday|Snowflakes|Evergreen)' <<<"$CONTROLS" ||
        fail "a hidden control shows"
    expect_keys Tab "Lines|Lines,Millions of Colors"
    for style in Boxes Crosshatch Webs; do
        expect_keys Down "$style|$style,Millions of Colors"
    done
    expect_keys Tab "Millions of Colors|Webs,Millions of Colors"
    for scheme in "Old School" "Web Safe" Corvane Starburst "Black & White" "Red and Gold" \
        "The Blues" Underwater Greens; do
        state="$scheme"
        [[ "$scheme" == "Old School" || "$scheme" == "Black & White" ]] && state+=" "
        expect_keys Down "$state|Webs,$state"
    done
    expect_keys Up "Underwater|Webs,Underwater"
    expect_keys Down "Greens|Webs,Greens"
    expect_keys Tab "Automatically change settings  for maximum effect|Webs,Greens"
    expect_keys Tab "ScrollBar|Webs,Greens"  # the density
    expect_keys Tab "ScrollBar|Webs,Greens"  # the speed
    expect_keys Tab "OK|Webs,Greens"
    xdotool key Return
    expect_exit "$SAVER_PID" 30
    expect_settings --style webs --scheme greens --density 50

    # Enter at once, the focus on OK as the dialog opens.
    start_saver /c
    expect_window "$PROPERTIES" 60
    wait_for 10 state_is "OK|Webs,Greens" || fail "the dialog opened as '$(keyboard_state)'"
    xdotool key Return
    expect_exit "$SAVER_PID" 30
    expect_settings --style webs --scheme greens --density 50

    # Back to OK with Shift+Tab, and Space.
    start_saver /c
    expect_window "$PROPERTIES" 60
    wait_for 10 state_is "OK|Webs,Greens" || fail "the dialog opened as '$(keyboard_state)'"
    expect_keys Tab "Webs|Webs,Greens"
    expect_keys Up "Crosshatch|Crosshatch,Greens"
    expect_keys shift+Tab "OK|Crosshatch,Greens"
    xdotool key space
    expect_exit "$SAVER_PID" 30
    expect_settings --style crosshatch --scheme greens --density 50
}

# speed_caption: the text of the speed's label in the properties dialog.
speed_caption() {
    read_controls "$PROPERTIES" || return 1
    awk -F'\t' '$2 ~ /^Speed: / { print $2 }' <<<"$CONTROLS"
}
caption_is() { [[ "$(speed_caption)" == "$1" ]]; }

# The speed in the properties dialog: Classic as it opens, by keyboard to Unlimited and
# back through the steps, saved as the settings file's added line and read back.
scenario_speed_dialog() {
    start_saver /c
    expect_window "$PROPERTIES" 60
    wait_for 10 caption_is "Speed: Classic" || fail "the speed shows '$(speed_caption)'"
    xdotool key shift+Tab End
    wait_for 5 caption_is "Speed: Unlimited" || fail "End shows '$(speed_caption)'"
    xdotool key Tab Return
    expect_exit "$SAVER_PID" 30
    expect_settings "${DESIGNED_SETTINGS[@]}" --speed unlimited

    start_saver /c
    expect_window "$PROPERTIES" 60
    wait_for 10 caption_is "Speed: Unlimited" || fail "reopened as '$(speed_caption)'"
    xdotool key shift+Tab Left Left
    wait_for 5 caption_is "Speed: 7000/s" || fail "two steps slower is '$(speed_caption)'"
    xdotool key Tab Return
    expect_exit "$SAVER_PID" 30
    expect_settings "${DESIGNED_SETTINGS[@]}" --speed 7000
}

# shellcheck disable=SC2034  # e2e_main runs them
ALL=(full_screen mouse space first_run keys_for_a_closing_dialog second_instance password dialog dialog_sent_click preview preview_ends two_monitors rest posted_messages made_up_messages_full_screen made_up_messages_dialog_over_full_screen made_up_messages_dialog preview_ended_by_input read_only_settings keyboard_dialog speed_dialog)

e2e_main "$@"
