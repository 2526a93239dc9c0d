#!/usr/bin/env bash
# Frames per second of corvane drawing into a 1920x1080 window on Xvfb, beside
# corvane-sim's headless rate for the same frames (same style, seed and size) in the same
# run; also the share of corvane's loop spent presenting, its presents per second and the X
# server's processor time.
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
x11_init "$BUILD/src/frontends/x11/corvane" "$BUILD/src/frontends/sim/corvane-sim" \
    "$BUILD/tests/x11/host_window"
start_xvfb "$SIZE"
start_host 0 0 1920 1080

figure() { awk -v key="$1" '$1 == key { print $2 }' "$REPORT"; }
TICK=$(getconf CLK_TCK)
# cpu_seconds PID: the processor time a process has used so far.
cpu_seconds() { awk -v t="$TICK" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }
FLAGS=(--style "$STYLE" --seed "$SEED")

# timed_sim FRAMES: "wall user+sys" seconds of corvane-sim for that many frames.
timed_sim() {
    local TIMEFORMAT='%R %U %S'
    { time nice -n 19 "$SIM" render "${FLAGS[@]}" --frames "$1" --size "$SIZE" -o "$WORK/sim.png" \
        >/dev/null; } 2>&1 | awk '{ printf "%.3f %.3f", $1, $2 + $3 }'
}

# Wall clock and processor time: on a shared machine the wall clock shows the load of
# others as well, the processor time only the work done (the X server's share apart).
printf '%-6s %12s %12s %8s %12s %12s %8s %10s %11s\n' round sim-fps x11-fps ratio \
    sim-cpu-fps x11-cpu-fps ratio presenting presents/s
rows=()
for round in 1 2 3 4 5; do
    read -r one_wall one_cpu <<<"$(timed_sim 1)"  # start-up and writing the picture
    read -r sim_wall sim_cpu <<<"$(timed_sim "$FRAMES")"
    server_before=$(cpu_seconds "$XVFB_PID")
    start_corvane --window-id "$HOST_ID" "${FLAGS[@]}" --frames "$FRAMES"
    wait_for 600 still_shown || fail "corvane did not finish its frames"
    x11_cpu=$(cpu_seconds "$CORVANE_PID")
    server_cpu=$(awk -v a="$server_before" -v b="$(cpu_seconds "$XVFB_PID")" 'BEGIN { print b - a }')
    kill -TERM "$CORVANE_PID"
    wait "$CORVANE_PID"
    rows+=("$(awk -v f="$FRAMES" -v sw="$sim_wall" -v sc="$sim_cpu" -v ow="$one_wall" -v oc="$one_cpu" \
        -v xw="$(figure seconds)" -v xc="$x11_cpu" -v p="$(figure presenting_seconds)" \
        -v n="$(figure presents)" -v xs="$server_cpu" 'BEGIN {
            sim = f / (sw - ow); x11 = f / xw; simc = f / (sc - oc); x11c = f / xc
            printf "%.1f %d %d %d %d %.2f %.1f %.1f", 100 * x11 / sim, sim, x11, simc, x11c, 100 * p / xw, n / xw, 100 * xs / xw }')")
    read -r ratio sim x11 simc x11c share per_second server <<<"${rows[-1]}"
    printf '%-6s %12s %12s %7s%% %12s %12s %7s%% %9s%% %11s   (X server: %s%% of a core)\n' "$round" "$sim" \
        "$x11" "$ratio" "$simc" "$x11c" "$(awk -v a="$x11c" -v b="$simc" 'BEGIN { printf "%.1f", 100 * a / b }')" \
        "$share" "$per_second" "$server"
done
printf '%s\n' "${rows[@]}" | sort -n | sed -n 3p | {
    read -r ratio sim x11 simc x11c share per_second server
    echo "median round ($STYLE, $FRAMES frames, $SIZE): corvane at $ratio % of corvane-sim's headless rate" \
        "by the clock, $(awk -v a="$x11c" -v b="$simc" 'BEGIN { printf "%.1f", 100 * a / b }') % by processor time;" \
        "presenting $share % of its loop, $per_second presents per second"
}
