#!/usr/bin/env bash
# Frames per second of corvane+.scr under Wine, full screen at 1920x1080, for each draw
# style beside tools/naive_lines (the same figure drawn with a GDI pen straight onto a
# window), in one run on one X server; also the share of the loop's time spent presenting
# frames and asking for messages. With BEFORE, an earlier build runs beside this one, style
# by style, and the speed-up is shown.
#
#   bench/wine_fps.sh [SECONDS [BEFORE]]
#
# SECONDS (default 10) is each program's run per style. BEFORE is a git commit, built in a
# temporary worktree (removed afterwards), or the path of an earlier benchmark build's
# corvane+.scr. Builds are configured from the windows preset with CORVANE_FRAME_COUNTER=ON,
# which writes the figures at exit; this tree's goes to build/windows-bench. The settings
# files come from corvane-sim (CORVANE_SIM, else the native preset's, built when missing).
# Needs the packages of the end-to-end tests (wine, xvfb, xdotool, x11-utils, imagemagick).
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_TO_RUN=${1:-10}
BEFORE=${2:-}
BUILD=$ROOT/build/windows-bench
read -r -a STYLES <<<"${CORVANE_STYLES:-lines boxes crosshatch webs}"

# bench_build SOURCE BUILD_DIR: a benchmark build of corvane+.scr.
bench_build() {
    if [[ ! -f "$2/CMakeCache.txt" ]]; then
        cmake --preset windows -S "$1" -B "$2" -DCORVANE_FRAME_COUNTER=ON >/dev/null || return 1
    fi
    cmake --build "$2" -j 2 --target corvane_scr naive_lines >/dev/null
}

source "$ROOT/tests/e2e/lib.sh"
bench_build "$ROOT" "$BUILD" || exit 1
if ! have_corvane_sim; then
    (cd "$ROOT" && cmake --preset native >/dev/null &&
        cmake --build --preset native --target corvane-sim >/dev/null) || exit 1
fi
BEFORE_SCR=""
BEFORE_TREE=""
remove_before_tree() {
    git -C "$ROOT" worktree remove --force "$BEFORE_TREE/src" 2>/dev/null
    rm -rf "$BEFORE_TREE"
}
if [[ -f "$BEFORE" ]]; then
    BEFORE_SCR=$(realpath "$BEFORE")
elif [[ -n "$BEFORE" ]]; then
    BEFORE_TREE=$(mktemp -d "${TMPDIR:-/tmp}/corvane-before.XXXXXX")
    at_exit remove_before_tree
    git -C "$ROOT" worktree add --detach "$BEFORE_TREE/src" "$BEFORE" >/dev/null 2>&1 ||
        { echo "cannot check out $BEFORE"; exit 1; }
    echo "building $BEFORE in $BEFORE_TREE ..." >&2
    bench_build "$BEFORE_TREE/src" "$BEFORE_TREE/build" || { echo "cannot build $BEFORE"; exit 1; }
    BEFORE_SCR="$BEFORE_TREE/build/bin/corvane+.scr"
fi

SCREEN_WIDTH=1920
SCREEN_HEIGHT=1080
e2e_init "$BUILD/bin/corvane+.scr"

figure() { awk -v key="$1" '$1 == key { print $2 }' "$2"; }

# run_saver SCR STYLE OUT: the screensaver for SECONDS_TO_RUN, its figures in OUT.
run_saver() {
    cp "$1" "$PROG/corvane+.scr"
    # Unlimited: the rates compare as fast as each build goes. A build from before the
    # speed setting reads the file's first lines alone and runs unpaced anyway.
    write_settings --style "$2" --scheme millions --speed unlimited
    export CORVANE_FRAME_COUNT_FILE
    CORVANE_FRAME_COUNT_FILE=$(winepath -w "$3" 2>/dev/null)
    start_saver /s
    expect_window "Corvane Vuzi" 60
    sleep "$SECONDS_TO_RUN"
    xdotool key shift
    expect_exit "$SAVER_PID" 60
    unset CORVANE_FRAME_COUNT_FILE
    [[ -s "$3" ]] || fail "no figures from $1 (not a CORVANE_FRAME_COUNTER build?)"
}

# One line of a table: frames per second, then the loop's shares.
show() {
    awk -v name="$1" -v f="$(figure frames "$2")" -v s="$(figure seconds "$2")" \
        -v pu="$(figure pumping_seconds "$2")" -v pr="$(figure presenting_seconds "$2")" \
        -v asks="$(figure asks "$2")" -v found="$(figure asks_found "$2")" 'BEGIN {
        if (pu == "") printf "  %-16s %9.0f frames/s\n", name, f / s
        else printf "  %-16s %9.0f frames/s   messages %5.1f %%   presenting %5.1f %%",
            name, f / s, 100 * pu / s, 100 * pr / s
        if (asks != "") printf "   %6.0f asks/s (%.0f finding some)", asks / s, found / s
        if (pu != "") printf "\n"
    }'
}
fps() { awk -v f="$(figure frames "$1")" -v s="$(figure seconds "$1")" 'BEGIN { print f / s }'; }

echo "1920x1080, $(wine --version 2>/dev/null), $SECONDS_TO_RUN s a program and style"
for style in "${STYLES[@]}"; do
    out="$WORK/$style"
    mkdir -p "$out"
    run_saver "$BUILD/bin/corvane+.scr" "$style" "$out/now.txt"
    [[ -n "$BEFORE_SCR" ]] && run_saver "$BEFORE_SCR" "$style" "$out/before.txt"
    (cd "$WORK" && wine "$TOOLS/naive_lines.exe" "$SECONDS_TO_RUN" "$style/naive.txt" \
        "$style") >/dev/null 2>&1
    [[ -s "$out/naive.txt" ]] || fail "no figures from naive_lines"

    echo "$style"
    show "corvane+.scr" "$out/now.txt"
    [[ -n "$BEFORE_SCR" ]] && show "before" "$out/before.txt"
    show "naive_lines" "$out/naive.txt"
    awk -v now="$(fps "$out/now.txt")" -v naive="$(fps "$out/naive.txt")" \
        -v before="$([[ -n "$BEFORE_SCR" ]] && fps "$out/before.txt")" 'BEGIN {
        printf "  against naive    %9.2f x\n", now / naive
        if (before != "") printf "  against before   %9.2f x\n", now / before
    }'
done
