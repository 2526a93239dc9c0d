#!/usr/bin/env bash
# Same seed, same picture: the page's still in headless Chromium against corvane-sim, for a
# table of styles, schemes, window sizes, seeds and device pixel ratios. The canvas has the
# window's size in device pixels, and corvane-sim draws at that size.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"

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

: >"$WORK/cases"
for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    set -- $c
    size=$1 ratio=$2 style=$3 scheme=$4 seed=$5 frames=$6 density=${7:-50}
    name="$style-$scheme-$size-x$ratio-$seed"
    query="style=$style&scheme=$scheme&seed=$seed&frames=$frames&density=$density"
    echo "$size $ratio $PAGE_URL?$query $WORK/$name.page.png" >>"$WORK/cases"
    width=$((${size%x*} * ratio))
    height=$((${size#*x} * ratio))
    corvane_sim render --style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames" \
        --density "$density" --size "${width}x$height" -o "$WORK/$name.sim.png" ||
        fault "$name: corvane-sim"
done

page_driver stills "$WORK/cases" >"$WORK/results" || fault "page_driver stills failed"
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
((checked == ${#cases[@]})) || fault "$checked of ${#cases[@]} pictures checked"
log "$checked pictures compared"

# A real device pixel ratio of 2: Chromium's own --force-device-scale-factor, not an
# emulated ratio (0 in the cases keeps the browser's).
corvane_sim render --style webs --scheme starburst --seed 21 --frames 8000 --size 1600x1200 \
    -o "$WORK/scaled.sim.png" || fault "corvane-sim at 1600x1200"
echo "800x600 0 $PAGE_URL?style=webs&scheme=starburst&seed=21&frames=8000 $WORK/scaled.page.png" \
    >"$WORK/scaled.case"
page_driver stills "$WORK/scaled.case" --force-device-scale-factor=2 >"$WORK/scaled.result" ||
    fault "page_driver stills at device scale factor 2 failed"
if grep -q '^ok' "$WORK/scaled.result"; then
    n=$(differing "$WORK/scaled.page.png" "$WORK/scaled.sim.png")
    [[ "$n" == 0 ]] || fault "device scale factor 2: $n pixels differ ($(cat "$WORK/scaled.result"))"
else
    fault "device scale factor 2: $(cat "$WORK/scaled.result")"
fi

finish
