#!/usr/bin/env bash
# Same seed, same picture: the page's still in a headless browser against corvane-sim, for a
# table of styles, schemes, window sizes, seeds and device pixel ratios, and a table of paced
# stills with the holiday extras. The canvas has the window's size in device pixels, and
# corvane-sim draws at that size.
#
#   same_pixels.sh CORVANE-SIM [chromium|firefox|webkit]
#
# The browser is Chromium (page_driver.py) unless firefox (firefox_stills.mjs) or webkit
# (webkit_stills.py: MiniBrowser in Xvfb) is asked for. WebDriver gives WebKit neither a
# device pixel ratio nor a date, and MiniBrowser's window is at least about 450 pixels wide:
# it draws the stills of the first table at ratio 1 that are 640 pixels wide or more.
set -u
source "$(dirname "$0")/lib.sh"
ENGINE=${2:-chromium}
web_init "$1"
case $ENGINE in
    chromium) ;;
    firefox) require_firefox ;;
    webkit) require_webkit ;;
    *) fail "usage: $0 CORVANE-SIM [chromium|firefox|webkit]" ;;
esac

# stills CASES [PIXEL_RATIO]: each case's still in the browser; PIXEL_RATIO is the browser's
# own device pixel ratio, which the cases with ratio 0 keep.
stills() {
    case $ENGINE in
        firefox) firefox_stills "$@" ;;
        webkit) webkit_stills "$1" ;;
        *) page_driver stills "$1" ${2:+--force-device-scale-factor=$2} ;;
    esac
}

# window (CSS pixels)  pixel ratio  style  scheme  seed  frames  [density]
cases=(
    "640x480   1 lines      millions             5          30000"
    "640x480   1 webs       starburst            42         30000"
    "640x480   1 boxes      black-and-white      86399      30000"
    "640x480   1 crosshatch holiday-traditional  7          30000"
    "333x217   1 webs       web-safe             12345      60000"
    "333x217   1 lines      old-school           3          60000"
    "333x217   1 boxes      red-and-gold         1000       60000   20"
    "333x217   1 crosshatch the-blues            2          60000"
    "1024x768  1 crosshatch underwater           77         20000"
    "1024x768  1 lines      greens               0          20000   100"
    "1024x768  1 webs       corvane              2147483647 20000"
    "1024x768  1 boxes      holiday-contemporary 9          20000   0"
    "1920x1080 1 webs       starburst            31337      10000"
    "400x300   2 webs       starburst            21         8000"
    "400x300   2 boxes      underwater           4          20000"
    "333x217   2 lines      corvane              86400      20000"
    "500x375   2 crosshatch greens               65535      15000"
)

# Paced stills: frames at a pace stop at a known frame. Between two animation frames only a
# few frames are drawn, so the picture marks what changed by band (rows, outlines, blits)
# rather than by one rectangle round it all, and only what it marks reaches the canvas. The
# page's date decides the holiday extras: drawn from 1 to 25 December, never otherwise.
# window  pixel ratio  style  scheme  seed  frames  speed  extras  date
paced=(
    "640x480 1 lines      millions             11 3000 1000 snowflakes,trees 2025-12-01"
    "640x480 1 boxes      red-and-gold         12 3000 1000 snowflakes,trees 2025-12-10"
    "640x480 1 crosshatch greens               13 3000 2000 snowflakes,trees 2025-12-25"
    "640x480 1 webs       holiday-traditional  14 3000 1000 snowflakes,trees 2025-12-10"
    "400x300 2 boxes      corvane              15 2000 500  snowflakes,trees 2025-12-10"
    "333x217 1 webs       underwater           16 2000 1000 trees            2025-12-24"
    "640x480 1 boxes      starburst            17 2000 1000 snowflakes,trees 2025-12-26"
    "640x480 1 lines      greens               18 2000 1000 snowflakes,trees 2025-06-15"
)

# add_case NAME WINDOW RATIO QUERY DATE CORVANE-SIM-OPTION...: the page's still for the query
# in the window, and corvane-sim's picture at the canvas's size.
add_case() {
    local name=$1 size=$2 ratio=$3 query=$4 date=$5
    shift 5
    echo "$size $ratio $PAGE_URL?$query $WORK/$name.page.png $date" >>"$WORK/cases"
    corvane_sim render "$@" --size "$((${size%x*} * ratio))x$((${size#*x} * ratio))" \
        -o "$WORK/$name.sim.png" || fault "$name: corvane-sim"
}

: >"$WORK/cases"
total=0
for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    set -- $c
    size=$1 ratio=$2 style=$3 scheme=$4 seed=$5 frames=$6 density=${7:-50}
    [[ $ENGINE == webkit ]] && ((ratio != 1 || ${size%x*} < 640)) && continue
    total=$((total + 1))
    add_case "$style-$scheme-$size-x$ratio-$seed" "$size" "$ratio" \
        "style=$style&scheme=$scheme&seed=$seed&frames=$frames&density=$density" "" \
        --style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames" --density "$density"
done
[[ $ENGINE == webkit ]] && paced=()
for c in "${paced[@]}"; do
    total=$((total + 1))
    # shellcheck disable=SC2086
    set -- $c
    size=$1 ratio=$2 style=$3 scheme=$4 seed=$5 frames=$6 speed=$7 extras=$8 date=$9
    month=${date:5:2} day=${date:8:2}
    season=out
    ((10#$month == 12 && 10#$day <= 25)) && season=in
    query="style=$style&scheme=$scheme&seed=$seed&frames=$frames&speed=$speed"
    sim=(--style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames" --season "$season")
    for extra in ${extras//,/ }; do
        query+="&$extra"
        sim+=("--$extra")
    done
    add_case "paced-$style-$scheme-$size-x$ratio-$seed-$date" "$size" "$ratio" "$query" "$date" \
        "${sim[@]}"
done

stills "$WORK/cases" >"$WORK/results" || fault "$ENGINE: the stills failed"
checked=0
while read -r verdict picture rest; do
    name=$(basename "$picture" .page.png)
    if [[ "$verdict" != ok ]]; then
        fault "$name: $rest"
        continue
    fi
    n=$(differing "$picture" "$WORK/$name.sim.png")
    [[ "$n" == 0 ]] || fault "$name: $n pixels differ ($rest)"
    at_least "$(lit "$picture")" 1 || fault "$name: nothing drawn"
    checked=$((checked + 1))
done <"$WORK/results"
((checked == total)) || fault "$checked of $total pictures checked"
log "$ENGINE: $checked pictures compared"

if [[ $ENGINE == webkit ]]; then
    finish
fi

# A real device pixel ratio of 2: the browser's own (Chromium's --force-device-scale-factor,
# Firefox's layout.css.devPixelsPerPx), not an emulated one (0 in the cases keeps the
# browser's).
corvane_sim render --style webs --scheme starburst --seed 21 --frames 8000 --size 1600x1200 \
    -o "$WORK/scaled.sim.png" || fault "corvane-sim at 1600x1200"
echo "800x600 0 $PAGE_URL?style=webs&scheme=starburst&seed=21&frames=8000 $WORK/scaled.page.png" \
    >"$WORK/scaled.case"
stills "$WORK/scaled.case" 2 >"$WORK/scaled.result" ||
    fault "$ENGINE: the stills at device scale factor 2 failed"
if grep -q '^ok' "$WORK/scaled.result"; then
    n=$(differing "$WORK/scaled.page.png" "$WORK/scaled.sim.png")
    [[ "$n" == 0 ]] || fault "device scale factor 2: $n pixels differ ($(cat "$WORK/scaled.result"))"
else
    fault "device scale factor 2: $(cat "$WORK/scaled.result")"
fi

finish
