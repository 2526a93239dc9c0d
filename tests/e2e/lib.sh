# Shared functions of the end-to-end tests: a private X server, a fresh Wine prefix, a
# temporary program folder, processes with time limits, screenshots and pixel checks.
# Everything started here is ended, and every temporary file removed, when the shell exits.
# shellcheck shell=bash

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_DIR/../../scripts/lib/desktop.sh"
CONVERT=/usr/bin/convert  # the real ImageMagick
IMPORT=/usr/bin/import
SCREEN_WIDTH=800
SCREEN_HEIGHT=600
# The dialog layouts are in twips; Wine's display has 96 pixels per inch.
DPI=96

export WINEDEBUG=-all
# No offers to install .NET or a browser engine, and no debugger: a crash ends the
# program at once (exit code 5) instead of leaving it waiting for one.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

E2E_PIDS=()
E2E_WORK=""
XVFB_PID=""
WM_PID=""

log() { printf '  %s\n' "$*" >&2; }
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    if [[ -n "${WINEPREFIX:-}" && -d "${WINEPREFIX:-}" ]]; then wineserver -k 2>/dev/null; fi
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    [[ -n "$E2E_WORK" && -z "${E2E_KEEP:-}" ]] && rm -rf "$E2E_WORK"
    [[ -n "$E2E_WORK" && -n "${E2E_KEEP:-}" ]] && log "kept $E2E_WORK"
    return 0
}

# e2e_init SCR: a work folder, the X server, a Wine prefix and the program folder.
e2e_init() {
    SCR=$(realpath "$1")
    TOOLS=$(dirname "$SCR")
    [[ -f "$SCR" ]] || fail "no program at $1"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/corvane-e2e.XXXXXX")
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    start_desktop
    make_prefix
    make_program_folder
}

start_xvfb() {
    start_virtual_display "$E2E_WORK" "${SCREEN_WIDTH}x${SCREEN_HEIGHT}" || fail "Xvfb did not start"
    wait_for 30 xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
}

# A desktop as users have it: an X server with a window manager, which also acknowledges
# every close of a window at once.
start_desktop() {
    start_xvfb
    start_window_manager "$E2E_WORK/openbox.log" || fail "no window manager"
}

# use_two_monitors: from here on, DISPLAY is an Xephyr inside the X server, with two
# monitors side by side as Wine sees them (Xinerama without RandR): the primary, 800x600 at
# 0,0, and 640x480 at 800,0; it has a window manager of its own.
use_two_monitors() {
    local fifo="$E2E_WORK/nested-display" number
    mkfifo "$fifo"
    Xephyr -displayfd 3 +xinerama -extension RANDR -screen 800x600 -screen 640x480 \
        -nolisten tcp -noreset 3>"$fifo" >"$E2E_WORK/xephyr.log" 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 60 number <"$fifo" || fail "Xephyr did not start"
    export DISPLAY=":$number"
    wait_for 30 xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
    E2E_PIDS+=("$WM_PID")  # the outer server's
    start_window_manager "$E2E_WORK/openbox-nested.log" || fail "no window manager on $DISPLAY"
    SCREEN_WIDTH=800
    SCREEN_HEIGHT=600
}

# A fresh prefix: a hard-linked copy of a template when E2E_PREFIX_TEMPLATE names one
# (made on first use, one maker at a time), else a new one (which takes a while).
make_prefix() {
    export WINEPREFIX="$E2E_WORK/prefix"
    local template="${E2E_PREFIX_TEMPLATE:-}"
    if [[ -z "$template" ]]; then
        boot_prefix "$WINEPREFIX"
        return
    fi
    mkdir -p "$(dirname "$template")"
    (
        flock 9
        if [[ ! -f "$template/.complete" ]]; then
            rm -rf "$template"
            boot_prefix "$template"
            touch "$template/.complete"
        fi
    ) 9>"$template.lock"
    # The system's files are shared read-only; the registry, which Wine rewrites, is copied.
    cp -al "$template" "$WINEPREFIX" 2>/dev/null || cp -a "$template" "$WINEPREFIX"
    local file
    for file in "$template"/*.reg; do cp --remove-destination "$file" "$WINEPREFIX/"; done
}

boot_prefix() {
    log "making a Wine prefix in $1"
    boot_wine_prefix "$1" "$E2E_WORK/wineboot.log" || fail "wineboot failed"
}

# The program folder holds the program and valid settings ("Lines", "Millions of Colors",
# density 50), so the first-run information screen stays away. From 1 to 25 December the
# file has the holiday line as well (no extras).
make_program_folder() {
    PROG="$E2E_WORK/program"
    mkdir -p "$PROG"
    cp "$SCR" "$PROG/"
    write_settings 4145
}

# settings_text CODE: a settings file with that style-and-scheme code and density 50, as
# the program writes it today.
settings_text() {
    local month day
    month=$(date +%-m)
    day=$(date +%-d)
    if ((month == 12 && day <= 25)); then
        printf ' %s \r\n 1981 \r\n 50 \r\n' "$1"
    else
        printf ' %s \r\n 50 \r\n' "$1"
    fi
}

write_settings() { settings_text "$1" >"$PROG/fhkoyknr.iqn"; }

# wait_for SECONDS COMMAND...: runs the command every 0.2 s until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.2
    done
}

# start_saver ARGS...: starts the program in the background; its process id in SAVER_PID.
start_saver() {
    (cd "$PROG" && exec wine "$PROG/corvane+.scr" "$@") >>"$E2E_WORK/saver.log" 2>&1 &
    SAVER_PID=$!
    E2E_PIDS+=("$SAVER_PID")
}

running() { kill -0 "$1" 2>/dev/null; }

# The time from start_saver to the program's end, in tenths of a second, noted by a watcher
# (so that checks made in between do not delay the measurement): saver_lifetime after the end.
watch_saver() {
    (
        local start=$EPOCHREALTIME
        while kill -0 "$SAVER_PID" 2>/dev/null; do sleep 0.1; done
        awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", b - a }' >"$E2E_WORK/lifetime"
    ) &
    E2E_PIDS+=($!)
}
saver_lifetime() {
    wait_for 5 test -s "$E2E_WORK/lifetime" && cat "$E2E_WORK/lifetime"
}
not_running() { ! running "$1"; }

# expect_exit PID SECONDS: the process ends within the time.
expect_exit() {
    wait_for "$2" not_running "$1" || fail "process $1 still running after $2 s"
}

# expect_running PID SECONDS: the process is still there after the time.
expect_running() {
    sleep "$2"
    running "$1" || fail "process $1 ended"
}

# window_id TITLE: the id of a visible X window with exactly that title.
window_id() {
    find_windows --onlyvisible --name "^$1\$" | head -n 1
}
has_window() { [[ -n "$(window_id "$1")" ]]; }
no_window() { ! has_window "$1"; }
expect_window() {
    wait_for "$2" has_window "$1" || fail "no window \"$1\" within $2 s"
}

# window_geometry ID: sets WIN_X, WIN_Y, WIN_W, WIN_H. No ID fails at once (xwininfo
# without one would wait for a click).
window_geometry() {
    local info
    [[ -n "$1" ]] || return 1
    info=$(xwininfo -id "$1") || return 1
    WIN_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    WIN_W=$(awk '/Width:/ {print $2}' <<<"$info")
    WIN_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

screenshot() {
    "$IMPORT" -window root "$1" 2>/dev/null || fail "no screenshot"
}

check() { python3 "$E2E_DIR/image_check.py" "$@"; }

# Compares decimals: at_least VALUE MINIMUM.
at_least() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v >= m) }'; }

# The system's screensaver activation, 1 or 0, as another program sees it.
activation() { wine "$TOOLS/screensaver_active.exe" "$@" 2>/dev/null | tr -d '\r'; }

expect_activation() {
    local now
    now=$(activation)
    [[ "$now" == "$1" ]] || fail "screensaver activation is '$now', expected $1"
}

twips_to_pixels() { echo $((($1 * DPI + 720) / 1440)); }

# instance_file_written: black.box in the program folder or the user's data folder.
instance_file_written() {
    [[ -e "$PROG/black.box" ]] && return 0
    find "$WINEPREFIX/drive_c/users" -name black.box 2>/dev/null | grep -q .
}

# e2e_main SCR [SCENARIO...]: runs the named scenarios (functions scenario_NAME), or all
# those in the caller's ALL, each in its own X server, Wine prefix and program folder.
# Exits 77 (skipped) when the program or a needed tool is missing.
e2e_main() {
    [[ $# -ge 1 ]] || {
        echo "usage: $0 PATH/TO/corvane+.scr [SCENARIO...]" >&2
        exit 2
    }
    local scr=$1
    shift
    local tool
    for tool in wine wineserver wineboot Xvfb Xephyr openbox xprop xdotool xwininfo xdpyinfo python3 "$CONVERT" "$IMPORT"; do
        command -v "$tool" >/dev/null || {
            echo "skipped: $tool is not installed"
            exit 77
        }
    done
    [[ -f "$scr" ]] || {
        echo "skipped: no $scr (build the windows preset first)"
        exit 77
    }
    local scenarios=("$@") passed=0 failed=0 name
    ((${#scenarios[@]})) || scenarios=("${ALL[@]}")
    for name in "${scenarios[@]}"; do
        declare -F "scenario_$name" >/dev/null || {
            echo "unknown scenario $name" >&2
            exit 2
        }
        local start=$SECONDS
        if (e2e_init "$scr" && "scenario_$name"); then
            echo "PASS $name ($((SECONDS - start)) s)"
            passed=$((passed + 1))
        else
            echo "FAIL $name ($((SECONDS - start)) s)"
            failed=$((failed + 1))
        fi
    done
    echo "$passed passed, $failed failed"
    ((failed == 0))
}
