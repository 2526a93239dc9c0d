#!/usr/bin/env bash
# Same seed, same picture: corvane on the root window of Xvfb against corvane-sim, for a
# table of styles, schemes and screen sizes, through shared memory, through plain
# XPutImage (a server without MIT-SHM) and on a 16-bit display (converted pixels); with a
# frame limit; with the holiday extras, which show only from 1 to 25 December; and paced,
# every style with the extras.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

# size  style  scheme  seed  frames  [Xvfb options]
cases=(
    "640x480   lines      millions             5      30000"
    "640x480   webs       starburst            42     30000"
    "640x480   boxes      black-and-white      86399  30000"
    "640x480   crosshatch holiday-traditional  7      30000"
    "333x201   webs       web-safe             12345  60000"
    "333x201   lines      old-school           3      60000"
    "333x201   boxes      red-and-gold         1000   60000"
    "333x201   crosshatch the-blues            2      60000"
    "1024x768  crosshatch underwater           77     20000"
    "1024x768  lines      greens               0      20000"
    "1024x768  webs       corvane              31337  20000"
    "1024x768  boxes      holiday-contemporary 9      20000"
    "500x400   webs       starburst            42     30000   -extension MIT-SHM"
    "500x400   lines      red-and-gold         8      30000   -extension MIT-SHM"
)

check_case() {
    local size=$1 style=$2 scheme=$3 seed=$4 frames=$5
    shift 5
    local what="$style/$scheme $size seed $seed $*"
    local flags=(--style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames")
    "$SIM" render "${flags[@]}" --size "$size" -o "$WORK/sim.png" || { fault "$what: corvane-sim"; return; }
    start_xvfb "$size" "$@"
    start_corvane --root "${flags[@]}"
    if wait_for_still; then
        screenshot "$WORK/x11.png"
        local n
        n=$(differing "$WORK/x11.png" "$WORK/sim.png")
        [[ "$n" == 0 ]] || fault "$what: $n pixels differ"
        [[ $* == *MIT-SHM* ]] && ! grep -q '^shared_memory 0' "$REPORT" && fault "$what: shared memory used"
        [[ $* != *MIT-SHM* ]] && ! grep -q '^shared_memory 1' "$REPORT" && fault "$what: shared memory not used"
        (($(lit "$WORK/x11.png") > 0)) || fault "$what: nothing drawn"
    else
        fault "$what: no still"
    fi
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "$what: SIGTERM"
    stop_xvfb
}

for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    check_case $c
done

# still_matches WHAT PICTURE [corvane flags...]: corvane's still on the root window is
# PICTURE, pixel for pixel; SIGTERM then ends it.
still_matches() {
    local what=$1 picture=$2
    shift 2
    start_corvane --root "$@"
    if wait_for_still; then
        screenshot "$WORK/x11.png"
        local n
        n=$(differing "$WORK/x11.png" "$picture")
        [[ "$n" == 0 ]] || fault "$what: $n pixels differ"
    else
        fault "$what: no still"
    fi
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "$what: SIGTERM"
}

# still_equals_sim WHAT [corvane flags...]: corvane's still is corvane-sim's picture of
# webs/starburst, seed 21, 8000 frames, 400x300.
still_equals_sim() {
    local what=$1
    shift
    still_matches "$what" "$WORK/sim.png" --style webs --scheme starburst --seed 21 --frames 8000 "$@"
}

"$SIM" render --style webs --scheme starburst --seed 21 --frames 8000 --size 400x300 -o "$WORK/sim.png"
start_xvfb 400x300

# A frame limit slows the frames down and changes no pixel.
still_equals_sim "--max-fps 4000" --max-fps 4000
awk '$1 == "seconds" { exit !($2 >= 1.9) }' "$REPORT" ||
    fault "--max-fps 4000: 8000 frames took less than 2 s ($(grep seconds "$REPORT"))"

# The holiday extras act only from 1 to 25 December (CORVANE_TODAY stands for the date).
CORVANE_TODAY=06-15 still_equals_sim "extras in June" --snowflakes --trees
CORVANE_TODAY=12-26 still_equals_sim "extras on 26 December" --snowflakes --trees
CORVANE_TODAY=12-25 start_corvane --root --style webs --scheme starburst --seed 21 --frames 8000 \
    --snowflakes --trees
if wait_for_still; then
    screenshot "$WORK/x11.png"
    (($(differing "$WORK/x11.png" "$WORK/sim.png") > 500)) || fault "no extras on 25 December"
else
    fault "extras on 25 December: no still"
fi
kill -TERM "$CORVANE_PID"
ended_with "$CORVANE_PID" 0 "extras on 25 December: SIGTERM"
stop_xvfb

# Paced stills: at the classic pace each present shows what a few frames drew, the areas
# each frame marked as changed, band by band (an unlimited still shows one bounding
# rectangle). Every style, with the holiday extras in the season, stopped at a known frame:
# exactly corvane-sim's picture of that frame.
PACED_SIZE=400x300
# style  scheme  seed
paced=(
    "lines       holiday-traditional   5"
    "boxes       millions              86"
    "crosshatch  red-and-gold          7"
    "webs        holiday-contemporary  21"
)
start_xvfb "$PACED_SIZE"
for row in "${paced[@]}"; do
    read -r style scheme seed <<<"$row"
    what="paced $style/$scheme with snowflakes and trees"
    flags=(--style "$style" --scheme "$scheme" --seed "$seed" --frames 4000 --snowflakes --trees)
    "$SIM" render "${flags[@]}" --season in --size "$PACED_SIZE" -o "$WORK/sim.png" ||
        { fault "$what: corvane-sim"; continue; }
    CORVANE_TODAY=12-10 still_matches "$what" "$WORK/sim.png" "${flags[@]}" --max-fps 1000
done
stop_xvfb

# 16 bits per pixel: every channel as near as its 5 or 6 bits allow (8/255 is about 3.2 %).
"$SIM" render --style webs --scheme starburst --seed 4 --frames 30000 --size 400x300 -o "$WORK/sim.png"
start_xvfb 400x300x16
start_corvane --root --style webs --scheme starburst --seed 4 --frames 30000
if wait_for_still; then
    screenshot "$WORK/x11.png"
    n=$(differing "$WORK/x11.png" "$WORK/sim.png" 3.2)
    [[ "$n" == 0 ]] || fault "16-bit display: $n pixels differ by more than a level"
    (($(lit "$WORK/x11.png") > 1000)) || fault "16-bit display: nothing drawn"
else
    fault "16-bit display: no still"
fi
kill -INT "$CORVANE_PID"
ended_with "$CORVANE_PID" 0 "16-bit display: SIGINT"
stop_xvfb

finish
