# shellcheck shell=bash
# Shared by the end-to-end tests of corvane+.scr under Wine: a desktop of their own, a
# fresh Wine prefix, a temporary program folder, the program in the background, windows
# and pixel checks. Everything started here is ended, and every temporary file removed,
# when the shell exits (scripts/lib/common.sh).
# shellcheck disable=SC2034  # variables set here are read by the scripts that source it

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_DIR/../../scripts/lib/common.sh"
SCREEN_WIDTH=800
SCREEN_HEIGHT=600
# The dialog layouts are in twips; Wine's display has 96 pixels per inch.
DPI=96
SETTINGS_NAME=fhkoyknr.iqn

export WINEDEBUG=-all
# No offers to install .NET or a browser engine, and no debugger: a crash ends the
# program at once (exit code 5) instead of leaving it waiting for one.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# e2e_init SCR: a work folder, the desktop, a Wine prefix and the program folder.
e2e_init() {
    SCR=$(realpath "$1")
    TOOLS=$(dirname "$SCR")
    [[ -f "$SCR" ]] || fail "no program at $1"
    make_work_folder corvane-e2e
    start_desktop
    make_prefix
    make_program_folder
}

# A desktop as users have it: an X server with a window manager, which also acknowledges
# every close of a window at once.
start_desktop() {
    start_xvfb "${SCREEN_WIDTH}x${SCREEN_HEIGHT}"
    start_window_manager "$WORK/openbox.log" || fail "no window manager"
}

# use_two_monitors: from here on, DISPLAY is an Xephyr inside the X server, with two
# monitors side by side as Wine sees them (Xinerama without RandR): the primary, 800x600 at
# 0,0, and 640x480 at 800,0; it has a window manager of its own.
use_two_monitors() {
    start_x_server "$WORK/xephyr.log" Xephyr +xinerama -extension RANDR \
        -screen 800x600 -screen 640x480 -nolisten tcp -noreset
    start_window_manager "$WORK/openbox-nested.log" || fail "no window manager on $DISPLAY"
    SCREEN_WIDTH=800
    SCREEN_HEIGHT=600
}

# A fresh prefix: a hard-linked copy of a template when E2E_PREFIX_TEMPLATE names one
# (made on first use, one maker at a time), else a new one (which takes a while). Its
# programs end at exit.
make_prefix() {
    export WINEPREFIX="$WORK/prefix"
    at_exit end_wine_programs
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
    boot_wine_prefix "$1" "$WORK/wineboot.log" || fail "wineboot failed"
}

# The program folder holds the program and the settings that the first run saves
# ("Lines", "Millions of Colors", density 50), so the first-run information screen stays
# away.
DESIGNED_SETTINGS=(--style lines --scheme millions --density 50)
make_program_folder() {
    PROG="$WORK/program"
    mkdir -p "$PROG"
    cp "$SCR" "$PROG/"
    write_settings "${DESIGNED_SETTINGS[@]}"
}

# write_settings [CHOICE...]: the program folder's settings file as the properties dialog
# saves it today for the choices (settings_file).
write_settings() { settings_file "$@" >"$PROG/$SETTINGS_NAME" || fail "no settings file written"; }

# expect_settings [CHOICE...]: the settings file is the one the dialog saves today for the
# choices.
expect_settings() {
    cmp -s "$PROG/$SETTINGS_NAME" <(settings_file "$@") ||
        fail "settings saved as '$(tr '\r\n' '  ' <"$PROG/$SETTINGS_NAME")', not as the dialog saves $*:" \
            "'$(settings_file "$@" | tr '\r\n' '  ')'"
}

# start_saver ARGS...: starts the program in the background; its process id in SAVER_PID.
start_saver() {
    (cd "$PROG" && exec wine "$PROG/corvane+.scr" "$@") >>"$WORK/saver.log" 2>&1 &
    SAVER_PID=$!
    end_at_exit "$SAVER_PID"
}

# The time from start_saver to the program's end, in tenths of a second, noted by a watcher
# (so that checks made in between do not delay the measurement): saver_lifetime after the end.
watch_saver() {
    (
        local start=$EPOCHREALTIME
        while kill -0 "$SAVER_PID" 2>/dev/null; do sleep 0.1; done
        awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", b - a }' >"$WORK/lifetime"
    ) &
    end_at_exit $!
}
saver_lifetime() {
    wait_for 5 test -s "$WORK/lifetime" && cat "$WORK/lifetime"
}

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

check() { python3 "$E2E_DIR/image_check.py" "$@"; }

# The system's screensaver activation, 1 or 0, as another program sees it; with "on" or
# "off", switched first.
# shellcheck disable=SC2120  # the scenarios switch it
activation() { wine "$TOOLS/screensaver_active.exe" "$@" 2>/dev/null | tr -d '\r'; }

# keep_wine_server: the prefix's wine server stays until the end. Otherwise it ends a few
# seconds after the last program, and with it what programs set for the session only, as
# the screensaver activation is set; then the next program reads the user's profile.
keep_wine_server() { wineserver -p || fail "no wine server"; }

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
    require_tools wine wineserver wineboot Xvfb Xephyr openbox xprop xdotool xwininfo xdpyinfo \
        python3 "$CONVERT" "$IMPORT"
    [[ -f "$scr" ]] || skip "no $scr (build the windows preset first)"
    have_corvane_sim || skip "no corvane-sim at $CORVANE_SIM (build the native preset first)"
    local scenarios=("$@") passed=0 failed=0 name
    ((${#scenarios[@]})) || scenarios=("${ALL[@]}")
    for name in "${scenarios[@]}"; do
        declare -F "scenario_$name" >/dev/null || {
            echo "unknown scenario $name" >&2
            exit 2
        }
        local start=$SECONDS
        if (e2e_init "$scr" && "scenario_$name" && ((FAULTS == 0))); then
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
