#!/usr/bin/env bash
# The web page against native corvane-sim, in the same run: frames per processor-second of
# each draw style, unpaced, at 1920x1080, without presenting (the time spent in the
# program's frames) and with it (plus putting the changed part on the canvas); the
# renderer's whole main-thread time too. Then when the first picture shows after the
# page's load, and the size of what a browser downloads, gzipped.
#
#   bench/web_fps.sh [FRAMES] [BUILD_DIR]
#
# FRAMES defaults to 300000; BUILD_DIR holds the native corvane-sim to compare with: the bench
# preset's build/bench (Release, as the product is built: cmake --preset bench && cmake
# --build --preset bench --target corvane-sim). The page is the web preset's build/web/page
# (CORVANE_WEB_PAGE names another). Targets: at least 0.8 of native
# for every style; wasm and JS at most 120 KB gzipped; the first picture within 300 ms.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FRAMES=${1:-300000}
BUILD=${2:-$ROOT/build/bench}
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

log "native: $(grep -s '^CMAKE_BUILD_TYPE:' "$BUILD/CMakeCache.txt" | cut -d= -f2) build in $BUILD"
printf '%-11s %10s %12s %7s %12s %7s %12s %7s\n' style native page ratio page+present ratio \
    page-tasks ratio
for style in lines boxes crosshatch webs; do
    start=$(sim_cpu 1 "$style")
    sim=$(awk -v a="$(sim_cpu "$FRAMES" "$style")" -v b="$start" -v f="$FRAMES" 'BEGIN { printf "%d", f / (a - b) }')
    figures=$(page_driver figures "$PAGE_URL?style=$style&seed=$SEED&frames=$FRAMES" "$SIZE") ||
        fail "page_driver figures ($style)"
    [[ "$(json state "$figures")" == still ]] || fail "$style: the page drew no still: $figures"
    awk -v f="$FRAMES" -v s="$sim" -v r="$(json run_ms "$figures")" -v p="$(json present_ms "$figures")" \
        -v t="$(json task_seconds "$figures")" -v style="$style" 'BEGIN {
            a = f / (r / 1000); b = f / ((r + p) / 1000); c = f / t
            printf "%-11s %10d %12d %7.2f %12d %7.2f %12d %7.2f\n", style, s, a, a / s, b, b / s, c, c / s }'
done

page_driver first_picture "$PAGE_URL?style=webs" 7 >"$WORK/first" || fail "page_driver first_picture"
echo "first picture after the page's load (7 loads, 800x600 window): median $(sort -n "$WORK/first" |
    sed -n 4p) ms, slowest $(sort -n "$WORK/first" | tail -n 1) ms"
for file in corvane.wasm corvane.js page.js page.css index.html; do
    printf '%s %d\n' "$file" "$(gzip -9c "$PAGE_DIR/$file" | wc -c)"
done | awk '{ printf "%s %.1f KB gzipped; ", $1, $2 / 1024; if ($1 ~ /\.js$|\.wasm$/) code += $2 }
    END { printf "\nwasm and JS together: %.1f KB gzipped\n", code / 1024 }'
