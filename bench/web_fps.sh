#!/usr/bin/env bash
# The web page against the native programs, in the same run, processor time against
# processor time: the browser's is the user and system time of every one of its processes
# (it runs in a session of its own; read from /proc), the native programs' their own.
#   1. Unpaced, at 1920x1080, each draw style: frames per processor-second of corvane-sim
#      against the page's, with the canvas held back until the still (the frames alone) and
#      as the page presents (at most once per animation frame). Both count the same frames:
#      those after the page's first second, in which the browser compiles the program's
#      optimised code (a start-up cost, as corvane-sim's own is not counted).
#   2. The classic pace (1,000 frames a second), at 1920x1080, each draw style: the share of
#      one core that the browser takes, against corvane and its X server (Xvfb) together; and
#      the browser's share by process: its renderer (the page's scripts, the canvas), its GPU
#      process (the display compositor) and the rest.
# Then when the first picture shows after the page's load, and the size of what a browser
# downloads, gzipped. Figures only: nothing here passes or fails on them.
#
#   bench/web_fps.sh [FRAMES [SECONDS [BUILD_DIR]]]
#
# FRAMES (default 1000000) are each unpaced still's; SECONDS (default 10) each classic-pace
# run's. BUILD_DIR holds corvane-sim, corvane and host_window: the bench preset's build/bench
# (Release, as the product is built: cmake --preset bench && cmake --build --preset bench
# --target corvane-sim corvane host_window). The page is the web preset's build/web/page
# (CORVANE_WEB_PAGE names another). CORVANE_STYLES="lines webs" picks styles. Targets: at
# least 0.8 of native unpaced without presenting; at the classic pace at most twice the share
# of corvane and Xvfb; wasm and JS at most 120 KB gzipped; the first picture within 300 ms.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FRAMES=${1:-1000000}
SECONDS_TO_RUN=${2:-10}
BUILD=${3:-$ROOT/build/bench}
read -r -a STYLES <<<"${CORVANE_STYLES:-lines boxes crosshatch webs}"
SIZE=1920x1080
SEED=1

source "$ROOT/tests/web/lib.sh"
web_init "$BUILD/src/frontends/sim/corvane-sim"

# sim_cpu FRAMES STYLE: corvane-sim's user+sys seconds.
sim_cpu() {
    local TIMEFORMAT='%U %S'
    { time corvane_sim render --style "$2" --seed "$SEED" --frames "$1" --size "$SIZE" \
        -o "$WORK/sim.png" >/dev/null; } 2>&1 | awk '{ printf "%.3f", $1 + $2 }'
}
json() { python3 -c "import json, sys; print(json.loads(sys.argv[1])['$1'])" "$2"; }
# by_process FIGURES: the browser's share of a core (page_driver share's figures) in its
# renderer, its GPU process (the display compositor) and the rest, in per cent.
by_process() {
    python3 -c "import json, sys
s = json.loads(sys.argv[1])['share_by_process']
r, g = s.get('renderer', 0), s.get('gpu-process', 0)
print(f'{100 * r:.1f} {100 * g:.1f} {100 * (sum(s.values()) - r - g):.1f}')" "$1"
}

log "native: $(grep -s '^CMAKE_BUILD_TYPE:' "$BUILD/CMakeCache.txt" | cut -d= -f2) build in $BUILD"
echo "Unpaced at $SIZE, $FRAMES frames: frames per processor-second (the browser: all its processes)"
printf '%-11s %10s %12s %7s %12s %7s %9s\n' style native page ratio page+present ratio presents
for style in "${STYLES[@]}"; do
    all=$(sim_cpu "$FRAMES" "$style")
    rates=()
    for presenting in unpresented presented; do
        figures=$(page_driver figures "$PAGE_URL?style=$style&seed=$SEED&frames=$FRAMES&speed=unlimited" \
            "$SIZE" "$presenting") || fail "page_driver figures ($style, $presenting)"
        [[ "$(json state "$figures")" == still ]] || fail "$style: the page drew no still: $figures"
        counted=$(json processor_frames "$figures")
        warm_up=$(json warm_up_frames "$figures")
        ((counted > 0 && warm_up > 0)) ||
            fail "$style: no frames in the first second, or none after it (ask for more FRAMES): $figures"
        # corvane-sim over the same frames: all of them, less the ones before.
        before=$(sim_cpu "$warm_up" "$style")
        rates+=("$(awk -v f="$counted" -v a="$all" -v b="$before" 'BEGIN { printf "%d", f / (a - b) }')")
        rates+=("$(awk -v f="$counted" -v p="$(json processor_seconds "$figures")" 'BEGIN { printf "%d", f / p }')")
    done
    awk -v s="${rates[0]}" -v a="${rates[1]}" -v t="${rates[2]}" -v b="${rates[3]}" \
        -v n="$(json presents "$figures")" -v style="$style" 'BEGIN {
        printf "%-11s %10d %12d %7.2f %12d %7.2f %9d\n", style, s, a, a / s, b, b / t, n }'
done

# corvane in a 1920x1080 window of Xvfb at the classic pace. Each line of $1: STYLE
# CORVANE-SHARE XVFB-SHARE (per cent of a core) FRAMES-A-SECOND (corvane's own report).
native_classic() (
    source "$ROOT/tests/x11/lib.sh"
    x11_init "$BUILD/src/frontends/x11/corvane" "$BUILD/src/frontends/sim/corvane-sim" \
        "$BUILD/tests/x11/host_window"
    start_xvfb "$SIZE"
    start_host 0 0 "${SIZE%x*}" "${SIZE#*x}"
    local style shares
    for style in "${STYLES[@]}"; do
        start_corvane --window-id "$HOST_ID" --style "$style" --seed "$SEED"
        sleep 1 # past the start-up
        running "$CORVANE_PID" || fail "corvane $style ended at once"
        shares=$(cpu_shares "$SECONDS_TO_RUN" "$CORVANE_PID" "$XVFB_PID")
        kill -TERM "$CORVANE_PID"
        wait "$CORVANE_PID"
        [[ -s "$REPORT" ]] || fail "corvane $style wrote no report"
        awk -v line="$style $shares" '$1 == "frames" { f = $2 } $1 == "seconds" { s = $2 }
            END { print line, f / s }' "$REPORT" >>"$1"
    done
)

echo
echo "The classic pace at $SIZE, $SECONDS_TO_RUN s each: share of one core (processor time per frame)"
native_classic "$WORK/native" || fail "corvane on Xvfb"
printf '%-11s %9s %9s %20s %20s %20s %7s %18s\n' style "page fps" "native" "browser" "corvane" \
    "corvane+Xvfb" ratio "renderer/GPU/rest"
for style in "${STYLES[@]}"; do
    figures=$(page_driver share "$PAGE_URL?style=$style&seed=$SEED" "$SIZE" "$SECONDS_TO_RUN") ||
        fail "page_driver share ($style)"
    [[ "$(json pace "$figures")" == 1000 ]] || fail "$style: the page's pace is not the classic one: $figures"
    read -r _ own server fps < <(awk -v s="$style" '$1 == s' "$WORK/native")
    read -r renderer gpu rest < <(by_process "$figures")
    awk -v style="$style" -v f="$(json frames "$figures")" -v p="$(json processor_seconds "$figures")" \
        -v w="$(json seconds "$figures")" -v o="$own" -v x="$server" -v fps="$fps" \
        -v r="$renderer" -v g="$gpu" -v rest="$rest" 'BEGIN {
        printf "%-11s %9.1f %9.1f %9.2f %% (%5.1f us) %9.2f %% (%5.1f us) %9.2f %% (%5.1f us) %7.2f %6.1f/%4.1f/%4.1f %%\n",
            style, f / w, fps, 100 * p / w, 1e6 * p / f, o, 1e4 * o / fps,
            o + x, 1e4 * (o + x) / fps, (100 * p / w) / (o + x), r, g, rest }'
done

echo
page_driver first_picture "$PAGE_URL?style=webs" 7 >"$WORK/first" || fail "page_driver first_picture"
echo "first picture after the page's load (7 loads, 800x600 window): median $(sort -n "$WORK/first" |
    sed -n 4p) ms, slowest $(sort -n "$WORK/first" | tail -n 1) ms"
for file in corvane.wasm corvane.js page.js page.css index.html; do
    printf '%s %d\n' "$file" "$(gzip -9c "$PAGE_DIR/$file" | wc -c)"
done | awk '{ printf "%s %.1f KB gzipped; ", $1, $2 / 1024; if ($1 ~ /\.js$|\.wasm$/) code += $2 }
    END { printf "\nwasm and JS together: %.1f KB gzipped\n", code / 1024 }'
