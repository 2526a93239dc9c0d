#!/usr/bin/env bash
# End-to-end tests of the information screen over the running screensaver (F1, its
# System Info button, its link) and of the holiday extras, under Wine in a private X server.
#
#   extras.sh PATH/TO/corvane+.scr [SCENARIO...]     all scenarios when none is named
#
# The helper programs (marker.exe, window_texts.exe, window_controls.exe,
# screensaver_active.exe) are taken from the program's folder. Settings and exit codes as
# in run.sh.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$E2E_DIR/controls.sh"

SAVER="Corvane Vuzi"
ABOUT="About Corvane Vuzi"
REPO=$(cd "$E2E_DIR/../.." && pwd)

# On the information screen, the link (its text is the address) and System Info.
LINK="https://"
click_link() { click_control "$ABOUT" "$LINK"; }
click_system_info() { click_control "$ABOUT" "System Info"; }

# pattern_moves [L T R B]: two screenshots a second apart differ, outside the rectangle.
pattern_moves() {
    screenshot "$WORK/before.png"
    sleep 1
    screenshot "$WORK/after.png"
    at_least "$(check changed "$WORK/before.png" "$WORK/after.png" "$@")" 0.001
}

# pattern_moves_around WINDOW: the pattern changes outside that window.
pattern_moves_around() {
    window_geometry "$1" || return 1
    pattern_moves "$WIN_X" "$WIN_Y" $((WIN_X + WIN_W)) $((WIN_Y + WIN_H))
}

# F1 until the information screen shows: the first may come before the screensaver takes
# keys. Its window in ABOUT_ID.
show_information_screen() {
    f1_shows() {
        xdotool key F1
        wait_for 3 has_window "$ABOUT"
    }
    wait_for 60 f1_shows || fail "F1 did not show the information screen"
    ABOUT_ID=$(window_id "$ABOUT")
}

start_saver_with_information_screen() {
    start_saver /s
    expect_window "$SAVER" 60
    show_information_screen
}

# Every visible window, by id and title.
visible_windows() {
    local id
    for id in $(find_windows --onlyvisible --name '' | sort); do
        printf '%s %s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# The information screen's look, in LOOK_FAULT when wrong: the title red, the link blue on
# the panel, the panel one colour all round the link; in the holiday season a dark green
# ground, orange-red text and a warm yellow panel, otherwise none of these.
information_screen_looks_right() {
    local shot="$WORK/about.png" panel title version link corner colour
    screenshot "$shot"
    window_geometry "$ABOUT_ID" && read_controls "$ABOUT" || return 1
    read -r -a panel <<<"$(control_area "Check out our selection")"
    read -r -a title <<<"$(control_area "Corvane Vuzi")"
    read -r -a version <<<"$(control_area "Version ")"
    read -r -a link <<<"$(control_area "$LINK")"
    share_at_least() {  # share_at_least MINIMUM WHAT L T R B R G B
        local share
        share=$(check share "$shot" "${@:3}")
        at_least "$share" "$1" || {
            LOOK_FAULT="$2: $share in colour ${*:7}"
            return 1
        }
    }
    # Right of the link, inside the panel, nothing is written.
    corner=$(check pixel "$shot" $((panel[2] - 3)) $((panel[3] - 3)))
    read -r -a colour <<<"$corner"
    share_at_least 0.75 "panel" "${panel[@]}" "${colour[@]}" &&
        share_at_least 0.03 "title" "${title[@]}" 255 0 0 &&
        share_at_least 0.02 "link" "${link[@]}" 0 0 255 || return 1
    if in_holiday_season; then
        [[ "$corner" == "255 208 64" ]] || {
            LOOK_FAULT="panel in $corner"
            return 1
        }
        share_at_least 0.5 "ground" "$WIN_X" "$WIN_Y" $((WIN_X + WIN_W)) $((WIN_Y + WIN_H)) \
            0 64 48 && share_at_least 0.05 "version" "${version[@]}" 255 32 16
    else
        [[ "$(check share "$shot" "$WIN_X" "$WIN_Y" $((WIN_X + WIN_W)) $((WIN_Y + WIN_H)) \
            0 64 48)" == 0.0000 ]] || {
            LOOK_FAULT="holiday ground out of season"
            return 1
        }
    fi
}

# F1 shows the information screen, dressed for the season, while the pattern goes on
# behind it; Esc closes it and the screensaver goes on, and takes keys again.
scenario_f1() {
    start_saver /s
    expect_window "$SAVER" 60
    wait_for 60 pattern_moves || fail "no pattern grows"
    show_information_screen
    running "$SAVER_PID" || fail "F1 ended the screensaver"
    LOOK_FAULT=""
    wait_for 10 information_screen_looks_right || fail "information screen: $LOOK_FAULT"
    wait_for 30 pattern_moves_around "$ABOUT_ID" ||
        fail "the pattern stood still behind the information screen"
    xdotool key Escape
    wait_for 30 no_window "$ABOUT" || fail "Esc did not close the information screen"
    running "$SAVER_PID" || fail "Esc on the information screen ended the screensaver"
    has_window "$SAVER" || fail "no screensaver window"
    wait_for 30 pattern_moves || fail "the pattern stood still after the information screen"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
    expect_activation 1
}

# System Info starts the tool from the first registry location, else from the folder in
# the second; when neither leads to a program that starts, one message box says so and the
# information screen stays. marker.exe stands in for the tool.
scenario_sysinfo() {
    local path_key='HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO'
    local folder_key='HKLM\SOFTWARE\Microsoft\Shared Tools Location'
    local tool_folder="$WORK/msinfo" empty_folder="$WORK/empty"
    local marker="$WORK/marker.exe"
    mkdir -p "$tool_folder" "$empty_folder"
    cp "$TOOLS/marker.exe" "$tool_folder/MSINFO32.EXE"
    cp "$TOOLS/marker.exe" "$marker"

    # Set or remove (-) one value, as the 32-bit program sees the registry.
    registry() {  # registry KEY NAME VALUE
        if [[ "$3" == - ]]; then
            wine reg delete "$1" /v "$2" /f /reg:32 >/dev/null 2>&1
        else
            wine reg add "$1" /v "$2" /t REG_SZ /d "$(windows_path "$3")" /f /reg:32 \
                >/dev/null 2>&1 || fail "cannot set $1\\$2"
        fi
        return 0
    }
    windows_path() { printf 'Z:%s' "${1//\//\\}"; }
    boxes() { find_windows --onlyvisible --name "^$SAVER\$" | wc -l; }
    box_shown() { (($(boxes) >= 2)); }  # the box has the screensaver's title
    box_gone() { (($(boxes) == 1)); }
    ran() { find "$WORK" -name '*.ran' | sort; }

    start_saver_with_information_screen
    local path folder expected how texts
    # location 1 (the tool) | location 2 (its folder) | what starts, or "box" | the press
    while IFS='|' read -r -u 3 path folder expected how; do
        log "tool '$path', folder '$folder': $expected ($how)"
        registry "$path_key" PATH "$path"
        registry "$folder_key" MSINFO "$folder"
        if [[ "$how" == keys ]]; then
            xdotool key alt+s
        else
            click_system_info
        fi
        if [[ "$expected" == box ]]; then
            wait_for 30 box_shown || fail "no message box"
            texts=$(wine "$TOOLS/window_texts.exe" '#32770' "$SAVER" 2>/dev/null | tr -d '\r')
            grep -qx $'Static\tSystem Information Is Unavailable At This Time' <<<"$texts" ||
                fail "message box shows: $texts"
            [[ "$(grep -c '^Button' <<<"$texts")" == 1 ]] && grep -qx $'Button\tOK' <<<"$texts" ||
                fail "message box buttons: $texts"
            grep -qx $'Icon\tshown' <<<"$texts" && fail "an icon in the message box"
            [[ -z "$(ran)" ]] || fail "started: $(ran)"
            xdotool key Return
            wait_for 30 box_gone || fail "the message box did not go"
        else
            wait_for 30 test -e "$expected.ran" || fail "$expected did not start"
            [[ "$(ran)" == "$expected.ran" ]] || fail "started: $(ran)"
            box_gone || fail "a message box as well"
            rm -f "$expected.ran"
        fi
        has_window "$ABOUT" || fail "the information screen closed"
        running "$SAVER_PID" || fail "the screensaver ended"
    done 3<<CASES
-|-|box|click
-|$empty_folder|box|keys
-|$tool_folder|$tool_folder/MSINFO32.EXE|click
$WORK/missing.exe|$tool_folder|box|click
$marker|$tool_folder|$marker|keys
CASES
    xdotool key Escape
    wait_for 30 no_window "$ABOUT" || fail "the information screen no longer answers"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
}

# A click on the link writes the link page into the program folder, the same page every
# time, and opens it out of sight (here the system has no browser for it): nothing else
# shows, and the screensaver and the information screen go on.
scenario_link() {
    local page="$PROG/~fdlg.htm" fixture="$REPO/tests/about/fixtures/link_page.htm" click
    start_saver_with_information_screen
    local windows
    windows=$(visible_windows)
    for click in first second; do
        rm -f "$page"
        click_link
        wait_for 30 test -s "$page" || fail "the $click click wrote no link page"
        cmp -s "$page" "$fixture" || fail "the $click click's page is not $fixture"
        expect_running "$SAVER_PID" 2
        [[ "$(visible_windows)" == "$windows" ]] ||
            fail "windows after the $click click: $(visible_windows)"
    done
    wait_for 30 pattern_moves_around "$ABOUT_ID" || fail "the pattern stood still"
    xdotool key Escape
    wait_for 30 no_window "$ABOUT" || fail "the information screen no longer answers"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
}

# A holiday line that turns both extras on: from 1 to 25 December snowflakes fall and trees
# are stamped onto the pattern; on other days the reader takes that line for the density,
# and neither shows. "Lines" with "Red and Gold" draws neither the flakes' white and cyan
# nor the tree's greens.
scenario_holiday() {
    write_settings --style lines --scheme red-and-gold --density 50 --snowflakes --trees \
        --season in
    local flake="$REPO/assets/snowflake.bmp" tree="$REPO/assets/tree.bmp" flakes trees
    count_extras() {
        screenshot "$WORK/extras.png"
        flakes=$(check stamps "$WORK/extras.png" "$flake")
        trees=$(check stamps "$WORK/extras.png" "$tree")
    }
    start_saver /s
    expect_window "$SAVER" 60
    if in_holiday_season; then
        both_shown() { count_extras && ((flakes >= 1 && trees >= 1)); }
        wait_for 120 both_shown || fail "$flakes snowflakes and $trees trees in view"
    else
        # A grown pattern has taken many thousands of frames: time for many trees.
        grown() {
            screenshot "$WORK/grown.png"
            at_least "$(check lit "$WORK/grown.png")" 0.05
        }
        wait_for 60 grown || fail "no pattern after 60 s"
        count_extras
        ((flakes == 0 && trees == 0)) || fail "$flakes snowflakes and $trees trees out of season"
    fi
    log "$flakes snowflakes and $trees trees in view"
    xdotool key shift
    expect_exit "$SAVER_PID" 30
}

# shellcheck disable=SC2034  # e2e_main runs them
ALL=(f1 sysinfo link holiday)

e2e_main "$@"
