#!/usr/bin/env bash
# What corvane-wayland cannot work with ends it with one line on standard error, naming the
# fault, and status 2: no compositor, a compositor that is not there, options it does not
# take (corvane's X11 options among them), values out of range. --help is status 0.
set -u
source "$(dirname "$0")/lib.sh"
wayland_init "$@"

mkdir -p "$WORK/run"
chmod 700 "$WORK/run"

# expect_fault WHAT MESSAGE-START [env assignments --] ARGS...
expect_fault() {
    local what=$1 message=$2
    shift 2
    local environment=()
    while [[ $# -gt 0 && "$1" == *=* ]]; do
        environment+=("$1")
        shift
    done
    local status=0
    env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$WORK/run" "${environment[@]}" \
        "$CORVANE_WAYLAND" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    ((status == 2)) || fault "$what: status $status, not 2"
    (($(wc -l <"$WORK/err") == 1)) || fault "$what: not one line: $(cat "$WORK/err")"
    [[ "$(cat "$WORK/err")" == "corvane-wayland: $message"* ]] ||
        fault "$what: said $(cat "$WORK/err")"
}

# what  message  [VARIABLE=value...]  arguments
expect_fault "no WAYLAND_DISPLAY" "no Wayland compositor: WAYLAND_DISPLAY is not set"
expect_fault "an empty WAYLAND_DISPLAY" "no Wayland compositor" WAYLAND_DISPLAY=
expect_fault "no compositor there" "cannot connect to the Wayland compositor 'wayland-9'" \
    WAYLAND_DISPLAY=wayland-9
expect_fault "a control character in the name" "cannot connect to the Wayland compositor 'a\\nb'" \
    "WAYLAND_DISPLAY=a
b"
expect_fault "an unknown option" "unknown option '--fast'" WAYLAND_DISPLAY=wayland-9 --fast
expect_fault "an X11 option" "--root is an X11 option" WAYLAND_DISPLAY=wayland-9 --root
expect_fault "an X11 option with a value" "--window-id is an X11 option" --window-id 0x20
expect_fault "a style it does not have" "--style: 'circles' is not" --style circles
expect_fault "a density out of range" "--density: '101' is not" --density 101
expect_fault "no value" "--frames needs a value" --frames
expect_fault "a bad date" "CORVANE_TODAY: '13-01' is not a date" CORVANE_TODAY=13-01

"$CORVANE_WAYLAND" --help >"$WORK/out" || fault "--help: status $?"
grep -q -- "--background" "$WORK/out" || fault "--help does not tell --background"

finish
