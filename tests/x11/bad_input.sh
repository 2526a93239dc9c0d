#!/usr/bin/env bash
# What corvane cannot use gets one line of error and exit status 2, never a crash: bad
# flags, no display, a display that does not answer, a window that does not exist, an
# InputOnly window, a window too large for the memory there is, a display that is not
# TrueColor. What comes from outside shows quoted and short in that line. An empty
# XSCREENSAVER_WINDOW names no window.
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
    (($(wc -c <"$WORK/err") <= LONGEST_ERROR)) ||
        fault "$what: an error of $(wc -c <"$WORK/err") bytes"
}
LONGEST_ERROR=500

# ends_with_still WHAT COMMAND...: a still of one frame, then SIGTERM ends it.
ends_with_still() {
    local what=$1
    shift
    start_corvane "$@" --frames 1
    wait_for_still || fault "$what: no still ($(tail -1 "$WORK/corvane.log"))"
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "$what"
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
expect_refusal "XSCREENSAVER_WINDOW with a line break" env XSCREENSAVER_WINDOW=$'42\nrm -rf /' "$CORVANE"
grep -qF "'42\nrm -rf /'" "$WORK/err" || fault "the line break is not shown escaped: $(cat "$WORK/err")"
long=$(printf '%100000s' '' | tr ' ' x)
expect_refusal "XSCREENSAVER_WINDOW of 100 kB" env XSCREENSAVER_WINDOW="$long" "$CORVANE"
expect_refusal "--style of 100 kB" "$CORVANE" --style "$long"
expect_refusal "an argument of 100 kB" "$CORVANE" "$long"
expect_refusal "CORVANE_TODAY not a day" env CORVANE_TODAY=02-30 "$CORVANE"

log "an empty XSCREENSAVER_WINDOW names no window"
XSCREENSAVER_WINDOW='' ends_with_still "empty XSCREENSAVER_WINDOW, --window" --window
XSCREENSAVER_WINDOW='' ends_with_still "empty XSCREENSAVER_WINDOW, --root" --root
XSCREENSAVER_WINDOW='' ends_with_still "empty XSCREENSAVER_WINDOW, no flag"

start_host 10 10 100 100 input-only
expect_refusal "an InputOnly window" "$CORVANE" --window-id "$HOST_ID"
grep -q 'InputOnly' "$WORK/err" || fault "InputOnly: $(cat "$WORK/err")"

# The address space held to 2 GB, where a 32767x32767 picture (4 GiB) cannot fit. A build
# with AddressSanitizer reserves far more address space than that to start at all.
if ldd "$CORVANE" | grep -q libasan; then
    log "a window too large for memory: not with AddressSanitizer"
else
    start_host 0 0 32767 32767
    # shellcheck disable=SC2016  # the inner shell expands them
    expect_refusal "a 32767x32767 window in 2 GB" \
        bash -c 'ulimit -v 2000000 && exec "$0" --window-id "$1"' "$CORVANE" "$HOST_ID"
    grep -q 'not enough memory for the picture of a 32767x32767 window' "$WORK/err" ||
        fault "too large: $(cat "$WORK/err")"
    end_process "$HOST_PID"
fi
expect_refusal "DISPLAY unset" env -u DISPLAY "$CORVANE" --root
expect_refusal "DISPLAY with no server" env DISPLAY=:4242 "$CORVANE" --root

"$CORVANE" --help >"$WORK/out" 2>&1 || fault "--help: exit status $?"
grep -q -- '--max-fps' "$WORK/out" || fault "--help does not list the options"

log "an 8-bit PseudoColor display"
start_xvfb 320x240x8
expect_refusal "PseudoColor, --root" "$CORVANE" --root
expect_refusal "PseudoColor, --window" "$CORVANE" --window
grep -q 'not TrueColor' "$WORK/err" || fault "PseudoColor: $(cat "$WORK/err")"

finish
