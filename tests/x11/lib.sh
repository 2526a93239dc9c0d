# Shared by the end-to-end tests of corvane: a private Xvfb, waiting by polling, the
# program under test in the background, screenshots and pixel counts.
# Each script calls x11_init with its arguments: corvane, corvane-sim and host_window.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"  # find_windows
CONVERT=/usr/bin/convert  # the real ImageMagick, whatever else is on the PATH
COMPARE=/usr/bin/compare
IMPORT=/usr/bin/import
FAILURES=0
# How long a program may take to end once told to. Ending is immediate, but a build with
# AddressSanitizer looks for leaks on its way out, which on a busy machine takes a while.
ENDING_TIME=10
PIDS=()

log() { echo "-- $*"; }
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
fatal() { echo "FATAL: $*"; exit 1; }

x11_init() {
    CORVANE=$(realpath "$1")
    SIM=$(realpath "$2")
    HOST=$(realpath "$3")
    [[ -x "$CORVANE" && -x "$SIM" && -x "$HOST" ]] || fatal "usage: $0 CORVANE CORVANE-SIM HOST-WINDOW"
    for tool in Xvfb xdotool xdpyinfo "$CONVERT" "$COMPARE" "$IMPORT"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
    done
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/corvane-x11.XXXXXX")
    chmod 755 "$WORK"
    trap cleanup EXIT
    trap 'exit 130' INT TERM
}

# A program that does not end within a few seconds of SIGTERM is killed, so that a test
# that failed half-way reports at once instead of waiting for CTest's time limit.
cleanup() {
    local pid tries
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${PIDS[@]}"; do
        for tries in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    [[ -n "${KEEP:-}" ]] && echo "kept $WORK" || rm -rf "$WORK"
}

# finish: the summary line and the exit status.
finish() {
    if ((FAILURES)); then echo "$FAILURES failed"; exit 1; fi
    echo "all passed"
}

# wait_for SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.1
    done
}

# start_xvfb WxH[xDEPTH] [Xvfb options...]: a server on a free display with a black root;
# DISPLAY names it and XVFB_PID is its process. Without -noreset the server starts over
# whenever its last client leaves, and a program that connects meanwhile is refused.
start_xvfb() {
    local screen=$1
    shift
    [[ $screen == *x*x* ]] || screen="${screen}x24"
    local fifo="$WORK/display.$RANDOM"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$screen" -br -nolisten tcp -noreset "$@" 3>"$fifo" >>"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    PIDS+=("$XVFB_PID")
    local number
    read -r -t 30 number <"$fifo" || fatal "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
    wait_for 10 xdpyinfo >/dev/null 2>&1 || fatal "display $DISPLAY does not answer"
}

stop_xvfb() {
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
}

# start_corvane ARGS...: the program in the background, its figures going to $REPORT
# once the frames of --frames are on the screen; its process id in CORVANE_PID.
start_corvane() {
    REPORT="$WORK/report"
    rm -f "$REPORT"
    CORVANE_REPORT_FILE="$REPORT" "$CORVANE" "$@" >>"$WORK/corvane.log" 2>&1 &
    CORVANE_PID=$!
    PIDS+=("$CORVANE_PID")
}

# start_host X Y W H: another program's window; its id in HOST_ID, its process in HOST_PID.
start_host() {
    rm -f "$WORK/host.id"
    "$HOST" "$@" >"$WORK/host.id" 2>>"$WORK/host.log" &
    HOST_PID=$!
    PIDS+=("$HOST_PID")
    wait_for 10 test -s "$WORK/host.id" || fatal "no host window"
    HOST_ID=$(cat "$WORK/host.id")
}

still_shown() { [[ -f "$REPORT" ]]; }
running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! running "$1"; }

# ended_with PID STATUS WHAT: the process ends within ENDING_TIME with that status.
ended_with() {
    if ! wait_for "$ENDING_TIME" not_running "$1"; then
        fail "$3: still running after $ENDING_TIME s"
        return
    fi
    local status=0
    wait "$1" || status=$?
    ((status == $2)) || fail "$3: exit status $status, not $2"
}

# screenshot FILE [WxH+X+Y]: the root window, or a part of it.
screenshot() {
    "$IMPORT" -window root "$WORK/shot.png" || fatal "no screenshot of $DISPLAY"
    if [[ -n "${2:-}" ]]; then
        "$CONVERT" "$WORK/shot.png" -crop "$2" +repage "$1"
    else
        mv "$WORK/shot.png" "$1"
    fi
}

# differing A B [FUZZ%]: how many pixels differ (by more than the fuzz).
differing() {
    "$COMPARE" -metric AE -fuzz "${3:-0}%" "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# lit FILE: how many pixels are not black.
lit() {
    "$CONVERT" "$1" -fill white +opaque black -fill black -opaque black -format '%[fx:mean*w*h]' info:
}
