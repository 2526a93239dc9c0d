#!/usr/bin/env bash
# Frames per second of corvane drawing into a 1920x1080 window on Xvfb, beside
# corvane-sim's headless rate for the same frames (same style, seed and size) in the same
# run; also the share of corvane's loop spent presenting and its presents per second.
#
#   bench/x11_fps.sh [FRAMES] [STYLE] [BUILD_DIR]
#
# FRAMES defaults to 500000, STYLE to webs, BUILD_DIR to build/native (built when needed).
# The two programs take turns, five rounds, both at nice 19 (corvane lowers itself there,
# as the screensaver does), so that other load on the machine falls on both alike; the
# median round counts.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FRAMES=${1:-500000}
STYLE=${2:-webs}
BUILD=${3:-$ROOT/build/native}
SIZE=1920x1080
SEED=1

[[ -f "$BUILD/CMakeCache.txt" ]] || cmake --preset native -S "$ROOT" -B "$BUILD" >/dev/null || exit 1
cmake --build "$BUILD" -j 2 --target corvane corvane-sim host_window >/dev/null || exit 1

source "$ROOT/tests/x11/lib.sh"
x11_init "$BUILD/src/platform/x11/corvane" "$BUILD/src/platform/sim/corvane-sim" \
    "$BUILD/tests/x11/host_window"
start_xvfb "$SIZE"
start_host 0 0 1920 1080

figure() { awk -v key="$1" '$1 == key { print $2 }' "$REPORT"; }
now() { date +%s.%N; }
FLAGS=(--style "$STYLE" --seed "$SEED")

# corvane-sim: the whole run less a one-frame run (start-up and writing the picture).
sim_seconds() {
    local start middle end
    start=$(now)
    nice -n 19 "$SIM" render "${FLAGS[@]}" --frames 1 --size "$SIZE" -o "$WORK/one.png" || exit 1
    middle=$(now)
    nice -n 19 "$SIM" render "${FLAGS[@]}" --frames "$FRAMES" --size "$SIZE" -o "$WORK/all.png" || exit 1
    end=$(now)
    awk -v s="$start" -v m="$middle" -v e="$end" 'BEGIN { printf "%.3f", (e - m) - (m - s) }'
}

ratios=()
for round in 1 2 3 4 5; do
    sim=$(sim_seconds)
    start_corvane --window-id "$HOST_ID" "${FLAGS[@]}" --frames "$FRAMES"
    wait_for 600 still_shown || fatal "corvane did not finish its frames"
    kill -TERM "$CORVANE_PID"
    wait "$CORVANE_PID"
    seconds=$(figure seconds)
    sim_fps=$(awk -v f="$FRAMES" -v s="$sim" 'BEGIN { printf "%d", f / s }')
    x11_fps=$(awk -v f="$FRAMES" -v s="$seconds" 'BEGIN { printf "%d", f / s }')
    share=$(awk -v p="$(figure presenting_seconds)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * p / s }')
    per_second=$(awk -v n="$(figure presents)" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')
    printf 'round %d: corvane-sim %9d fps   corvane %9d fps   presenting %5s %%   %5s presents/s   shared memory %s\n' \
        "$round" "$sim_fps" "$x11_fps" "$share" "$per_second" "$(figure shared_memory)"
    ratios+=("$(awk -v x="$x11_fps" -v s="$sim_fps" 'BEGIN { printf "%.1f", 100 * x / s }') $share $per_second")
done
printf '%s\n' "${ratios[@]}" | sort -n | sed -n 3p | {
    read -r ratio share per_second
    echo "median round ($STYLE, $FRAMES frames, $SIZE): corvane at $ratio % of corvane-sim's headless rate," \
        "presenting $share % of its loop, $per_second presents per second"
}
