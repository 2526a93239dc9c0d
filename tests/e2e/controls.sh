# Finding a window's controls by their captions, with the window_controls helper from the
# program's folder, instead of by places written into the tests.
# shellcheck shell=bash

# read_controls TITLE: lists the visible controls of the window with that title into
# CONTROLS (class, caption and "left top width height" in the client area, tab-separated).
read_controls() {
    CONTROLS=$(wine "$TOOLS/window_controls.exe" "$1" 2>/dev/null | tr -d '\r')
    [[ -n "$CONTROLS" ]]
}

# control_place CAPTION: sets CTRL_X, CTRL_Y, CTRL_W and CTRL_H to the place, in pixels in
# the client area, of the first control in CONTROLS whose caption (as the user reads it,
# without mnemonic marks) begins with CAPTION. Fails when there is none.
control_place() {
    local place
    place=$(awk -F'\t' -v caption="$1" 'index($2, caption) == 1 { print $3; exit }' \
        <<<"$CONTROLS")
    [[ -n "$place" ]] || return 1
    read -r CTRL_X CTRL_Y CTRL_W CTRL_H <<<"$place"
}

# click_control TITLE CAPTION: a click in the middle of that control of that window.
click_control() {
    { read_controls "$1" && control_place "$2"; } || fail "no control \"$2\" in \"$1\""
    xdotool mousemove --window "$(window_id "$1")" \
        $((CTRL_X + CTRL_W / 2)) $((CTRL_Y + CTRL_H / 2)) click 1
}

# control_area CAPTION: the screen rectangle (left top right bottom) of that control in
# CONTROLS, in the window measured by window_geometry.
control_area() {
    control_place "$1" || return 1
    echo $((WIN_X + CTRL_X)) $((WIN_Y + CTRL_Y)) \
        $((WIN_X + CTRL_X + CTRL_W)) $((WIN_Y + CTRL_Y + CTRL_H))
}
