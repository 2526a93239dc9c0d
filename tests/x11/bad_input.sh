#!/usr/bin/env bash
# What corvane cannot use gets one line of error and exit status 2, never a crash: bad
# flags, no display, a display that does not answer, a window that does not exist.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

# expect_refusal WHAT COMMAND...: exit status 2 and exactly one line on stderr.
expect_refusal() {
    local what=$1
    shift
    local status=0
    timeout 10 "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    ((status == 2)) || fault "$what: exit status $status, not 2"
    [[ $(wc -l <"$WORK/err") == 1 ]] || fault "$what: not one line of error: $(cat "$WORK/err")"
    [[ -s "$WORK/out" ]] && fault "$what: wrote to stdout"
    grep -q '^corvane: ' "$WORK/err" || fault "$what: the error does not say who speaks"
}

start_xvfb 320x240

bad_lines=(
    "--style ellipses"
    "--style"
    "--scheme rainbow"
    "--density 101"
    "--density -1"
    "--density 1.5"
    "--max-fps -1"
    "--max-fps fast"
    "--seed -5"
    "--frames 0"
    "--window-id"
    "--window-id 0x"
    "--window-id nothing"
    "--colour red"
    "root"
    "---root"
)
for line in "${bad_lines[@]}"; do
    # shellcheck disable=SC2086
    expect_refusal "'$line'" "$CORVANE" $line
done

expect_refusal "--style names the allowed values" "$CORVANE" --style ellipses
grep -q 'lines, boxes, crosshatch, webs' "$WORK/err" || fault "--style: the allowed values are not named"

expect_refusal "no such window" "$CORVANE" --window-id 0x7fffff0
expect_refusal "no such window (decimal)" "$CORVANE" --window-id 99999
expect_refusal "XSCREENSAVER_WINDOW not a number" env XSCREENSAVER_WINDOW=screen "$CORVANE"
expect_refusal "XSCREENSAVER_WINDOW no window" env XSCREENSAVER_WINDOW=0x7fffff0 "$CORVANE"
expect_refusal "DISPLAY unset" env -u DISPLAY "$CORVANE" --root
expect_refusal "DISPLAY with no server" env DISPLAY=:4242 "$CORVANE" --root

"$CORVANE" --help >"$WORK/out" 2>&1 || fault "--help: exit status $?"
grep -q -- '--max-fps' "$WORK/out" || fault "--help does not list the options"

finish
