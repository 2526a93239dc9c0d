# shellcheck shell=bash
# The one library of the project's shell scripts: tests, benchmarks and tools source this
# file, and only this file, as
#
#     source "$(dirname "${BASH_SOURCE[0]}")/RELATIVE/PATH/scripts/lib/common.sh"
#
# It brings the topic files beside it: desktop.sh (X servers, the window manager, windows
# and screenshots) and wine.sh (Wine prefixes). Here: messages and failures, one list of
# what to end and remove when the shell exits, waiting by polling, processes, the work
# folder, and settings files as the program writes them.
# shellcheck disable=SC2034  # variables set here are read by the scripts that source it

LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_ROOT=$(cd "$LIB_DIR/../.." && pwd)

# --- Messages, failures and skips

# log MESSAGE: what the script is doing, on standard error.
log() { printf -- '-- %s\n' "$*" >&2; }

# fail MESSAGE: the script cannot go on; says why and exits with status 1.
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# fault MESSAGE: a check went wrong but the script goes on to its next checks; finish (or
# the exit, when the script does not reach finish) turns any fault into status 1.
FAULTS=0
fault() {
    printf 'FAIL: %s\n' "$*" >&2
    FAULTS=$((FAULTS + 1))
}

# finish: the summary line and the exit status, after the checks that note faults.
finish() {
    if ((FAULTS)); then
        echo "$FAULTS failed"
        exit 1
    fi
    echo "all passed"
    exit 0
}

# skip REASON: exits 77, which CTest reports as skipped.
skip() {
    echo "skipped: $*"
    exit 77
}

# require_tools TOOL...: skips unless every tool is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# --- What to end and remove when the shell exits

# at_exit COMMAND [ARGUMENT...]: runs the command when this shell exits, whatever the
# reason, before everything registered earlier (last in, first out: a program ends before
# the X server it draws on, and the work folder goes last). A subshell that registers
# something keeps a list of its own and leaves its parent's alone.
EXIT_LIST_OWNER=""
EXIT_LIST=()
at_exit() {
    if [[ "$EXIT_LIST_OWNER" != "$BASHPID" ]]; then
        EXIT_LIST_OWNER=$BASHPID
        EXIT_LIST=()
        trap run_exit_list EXIT
        trap 'exit 130' INT TERM
    fi
    EXIT_LIST+=("$(printf '%q ' "$@")")
}

run_exit_list() {
    local status=$? i
    set +e # every action runs, whatever the one before did
    for ((i = ${#EXIT_LIST[@]} - 1; i >= 0; i--)); do
        eval "${EXIT_LIST[i]}"
    done
    ((status == 0 && FAULTS > 0)) && status=1
    exit "$status"
}

# end_at_exit PID: the process is ended (end_process) when the shell exits.
end_at_exit() { at_exit end_process "$1"; }

# end_process PID: SIGTERM, then SIGKILL when it has not ended within 5 s, so that a test
# that failed half-way reports at once instead of waiting for CTest's time limit. A child
# of this shell is also reaped.
end_process() {
    [[ -n "$1" ]] || return 0
    kill "$1" 2>/dev/null || return 0
    wait_for 5 not_running "$1" || kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

running() { kill -0 "$1" 2>/dev/null; }
# cpu_ticks PID: processor time (user and system, all threads) a process has used so far,
# in clock ticks (getconf CLK_TCK a second).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# cpu_shares SECONDS PID...: the share of one core, in per cent, that each process takes
# over the next SECONDS, on one line in the order given.
cpu_shares() {
    local seconds=$1 pid start before=() after=()
    shift
    for pid in "$@"; do before+=("$(cpu_ticks "$pid")"); done
    start=$EPOCHREALTIME
    sleep "$seconds"
    for pid in "$@"; do after+=("$(cpu_ticks "$pid")"); done
    awk -v start="$start" -v end="$EPOCHREALTIME" -v hz="$(getconf CLK_TCK)" \
        -v before="${before[*]}" -v after="${after[*]}" 'BEGIN {
        n = split(before, b)
        split(after, a)
        for (i = 1; i <= n; i++)
            printf "%s%.2f", (i > 1 ? " " : ""), 100 * (a[i] - b[i]) / hz / (end - start)
        print ""
    }'
}
not_running() { ! running "$1"; }

# make_work_folder NAME: a new temporary folder in WORK, removed at exit unless KEEP_WORK
# is set.
make_work_folder() {
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || fail "cannot make a work folder"
    at_exit remove_work_folder "$WORK"
}

remove_work_folder() {
    if [[ -n "${KEEP_WORK:-}" ]]; then
        log "kept $1"
    else
        rm -rf "$1"
    fi
}

# --- Waiting

# wait_for SECONDS COMMAND...: runs the command every 0.1 s until it succeeds; fails once
# the whole seconds have passed.
wait_for() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/[.,]/} >= deadline)) && return 1
        sleep 0.1
    done
}

# How long a program may take to end once told to. Ending is immediate, but a build with
# AddressSanitizer looks for leaks on its way out, which on a busy machine takes a while.
ENDING_TIME=60

# ended_with PID STATUS WHAT: the process, a child of this shell, ends within ENDING_TIME
# with that status.
ended_with() {
    if ! wait_for "$ENDING_TIME" not_running "$1"; then
        fault "$3: still running after $ENDING_TIME s"
        return
    fi
    local status=0
    wait "$1" || status=$?
    ((status == $2)) || fault "$3: exit status $status, not $2"
}

# at_least VALUE MINIMUM: compares decimals.
at_least() { awk -v v="$1" -v m="$2" 'BEGIN { exit !(v >= m) }'; }

# --- Settings files, as the program writes them

# corvane_sim ARGUMENT...: the corvane-sim that CORVANE_SIM names, else the native build's.
CORVANE_SIM=${CORVANE_SIM:-$REPO_ROOT/build/native/src/frontends/sim/corvane-sim}
corvane_sim() { "$CORVANE_SIM" "$@"; }
have_corvane_sim() { [[ -x "$CORVANE_SIM" ]]; }

# settings_file [CHOICE...]: the bytes of the settings file that the properties dialog
# saves today for the choices (the options of corvane-sim settings-file; a --season among
# them says in or out of the holiday season instead of today).
settings_file() {
    have_corvane_sim || fail "no corvane-sim at $CORVANE_SIM (build the native preset, or set CORVANE_SIM)"
    corvane_sim settings-file --season today "$@" || fail "corvane-sim settings-file $* failed"
}

# in_holiday_season: whether today (or the day CORVANE_TODAY says, MM-DD) is in the holiday
# season, as the program decides it.
in_holiday_season() {
    have_corvane_sim || fail "no corvane-sim at $CORVANE_SIM (build the native preset, or set CORVANE_SIM)"
    local season
    season=$(corvane_sim season) || fail "corvane-sim season failed"
    [[ "$season" == in ]]
}

source "$LIB_DIR/desktop.sh"
source "$LIB_DIR/wine.sh"
