#!/usr/bin/env bash
# The page behaves like the screensaver: the canvas fills the window in device pixels; a
# resize starts the picture over at the new size; the pace follows speed, a still and the
# browser's wish for less motion; a hidden page draws nothing and goes on once shown; F1
# shows the information overlay and Space the settings panel, which rewrites the address;
# both are dialogs; touch and pen reach them by buttons.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"

# --- The canvas fills the window exactly, at the device's pixel density.
for c in "640x480 1 960x720" "640x480 1.5 960x720" "333x217 2 666x434" "1280x720 1 1280x720"; do
    read -r size ratio canvas <<<"$c"
    [[ "$ratio" == 1 ]] && canvas=$size
    got=$(page_driver layout "$PAGE_URL?style=webs" "$size" "$ratio") || fault "layout $size"
    expected="canvas $canvas shown 0,0,$size window $size scroll $size ratio $ratio"
    [[ "$got" == "$expected" ]] || fault "window $size at ratio $ratio: $got; expected $expected"
done

# --- A resize starts the picture over: the still at the new size is corvane-sim's.
query="style=boxes&scheme=underwater&seed=3&frames=5000"
page_driver resize "$PAGE_URL?$query" 400x300 523x311 "$WORK/resized.png" >"$WORK/resize" ||
    fault "page_driver resize failed"
grep -qx '523x311 still 5000 523x311' "$WORK/resize" || fault "resize: $(cat "$WORK/resize")"
corvane_sim render --style boxes --scheme underwater --seed 3 --frames 5000 --size 523x311 \
    -o "$WORK/resized.sim.png" || fault "corvane-sim 523x311"
n=$(differing "$WORK/resized.png" "$WORK/resized.sim.png")
[[ "$n" == 0 ]] || fault "the still after a resize: $n pixels differ from corvane-sim's"

# --- The pace: speed when given; a still unpaced; otherwise Classic, or the slowest pace
# when the browser asks for less motion.
page_driver pace "$PAGE_URL" "$PAGE_URL?speed=60" "$PAGE_URL?frames=50" \
    "$PAGE_URL?speed=unlimited" "$PAGE_URL?speed=0" >"$WORK/pace" || fault "page_driver pace failed"
expected="normal 1000
normal 60
normal 0
normal 0
normal 0
reduced 100
reduced 60
reduced 0
reduced 0
reduced 0"
got=$(cut -f1,3 "$WORK/pace" | tr '\t' ' ')
[[ "$got" == "$expected" ]] || fault "the pace: $(cat "$WORK/pace")"

# --- A hidden page draws nothing, and goes on once shown.
page_driver hidden "$PAGE_URL?style=webs&scheme=corvane" >"$WORK/hidden" ||
    fault "page_driver hidden failed"
grep -qx 'hidden True' "$WORK/hidden" || fault "the page was not hidden: $(cat "$WORK/hidden")"
grep -qx 'while_hidden 0' "$WORK/hidden" || fault "frames while hidden: $(cat "$WORK/hidden")"
awk '$1 == "after_showing" { exit !($2 > 100) }' "$WORK/hidden" ||
    fault "no frames once shown again: $(cat "$WORK/hidden")"

# --- F1 and Space: the information screen's texts and the properties dialog's choices.
page_driver panel "$PAGE_URL?style=lines&scheme=millions&seed=9" >"$WORK/panel" ||
    fault "page_driver panel failed"
about=$(sed -n 's/^about //p' "$WORK/panel")
version="Version 1.5.30"
in_holiday_season && version="Version 1.5.30 - Holiday Edition"
for text in "About Corvane Vuzi" "$version" "To see this screen again, press F1." \
    "For screensaver properties, press Space." "https://corvane-vuzi.example.org/"; do
    [[ "$about" == *"$text"* ]] || fault "the information overlay lacks '$text': $about"
done
grep -qx 'about_closed True' "$WORK/panel" || fault "Escape left the information overlay open"
properties=$(sed -n 's/^properties //p' "$WORK/panel")
for text in "Corvane Vuzi properties" "Draw Style" "Crosshatch" "Colors" "Millions of Colors" \
    "Black & White" "Red and Gold" "Greens" "Color change density" \
    "Automatically change settings"; do
    [[ "$properties" == *"$text"* ]] || fault "the settings panel lacks '$text': $properties"
done
for text in "Ellipses" "Holiday, Traditional" "Holiday, Contemporary"; do
    [[ "$properties" != *"$text"* ]] || fault "the settings panel offers '$text'"
done
# The extras only from 1 to 25 December, by the browser's date.
if in_holiday_season; then
    [[ "$properties" == *"Snowflakes"*"Evergreen trees"* ]] || fault "no extras in the season"
else
    [[ "$properties" != *"Snowflakes"* ]] || fault "extras offered out of season"
fi
grep -qx 'address ?style=webs&scheme=greens&seed=9&density=50' "$WORK/panel" ||
    fault "the panel's choices in the address: $(grep address "$WORK/panel")"
grep -qx 'state running' "$WORK/panel" || fault "after the panel: $(grep state "$WORK/panel")"
[[ "$properties" == *"Speed: Classic"* ]] || fault "the settings panel lacks the speed: $properties"
grep -qx 'speed Speed: Unlimited' "$WORK/panel" || fault "the speed slider: $(grep speed "$WORK/panel")"
grep -qx 'address ?style=webs&scheme=greens&seed=9&density=50&speed=unlimited' "$WORK/panel" ||
    fault "the speed in the address: $(grep address "$WORK/panel")"

# --- The panels are dialogs: named, the focus on their button and kept inside on Tab and
# Shift+Tab, Escape closes them and the focus goes back to the button that had it; Enter on
# the overlay's link opens it.
page_driver dialogs "$PAGE_URL?style=webs" >"$WORK/dialogs" || fault "page_driver dialogs failed"
expected="Space dialog dialog true Corvane Vuzi properties
Space focus properties button
Space Tab properties
Space ShiftTab properties
Space escape True focus controls button
F1 dialog dialog true About Corvane Vuzi
F1 focus about button
F1 Tab about
F1 ShiftTab about
F1 escape True focus controls button
link opened overlay open"
[[ "$(cat "$WORK/dialogs")" == "$expected" ]] || fault "the panels as dialogs: $(cat "$WORK/dialogs")"

# --- Every text in the panels reads at a contrast of 4.5:1 or more, in the holiday season
# (its own colours) and out of it.
for today in 2025-12-10 2025-06-15; do
    page_driver contrast "$PAGE_URL?style=webs" --today="$today" >"$WORK/contrast" ||
        fault "page_driver contrast failed"
    while read -r panel ratio text; do
        at_least "$ratio" 4.5 || fault "$today, $panel: '$text' at a contrast of $ratio:1"
    done <"$WORK/contrast"
    [[ $(wc -l <"$WORK/contrast") == 2 ]] || fault "$today: contrast of $(cat "$WORK/contrast")"
done

# --- On a phone's 320 pixels: the panels and the message lie within the width, nothing in
# them cut off sideways.
page_driver narrow "$PAGE_URL?scheme=greens" 320x480 >"$WORK/narrow" || fault "page_driver narrow failed"
while read -r what left right whole; do
    ((left >= 0 && right <= 320)) && [[ "$whole" == whole ]] ||
        fault "at 320 pixels, the $what lies from $left to $right, $whole"
done <"$WORK/narrow"
[[ $(wc -l <"$WORK/narrow") == 3 ]] || fault "at 320 pixels: $(cat "$WORK/narrow")"

# --- Touch and pen: buttons for the settings and the information show on a tap (not over a
# still), open the panels, and fade by themselves.
page_driver touch "$PAGE_URL?style=webs" >"$WORK/touch" || fault "page_driver touch failed"
expected="running tap shown
still tap hidden
show-settings opens properties
show-about opens about
faded True"
[[ "$(cat "$WORK/touch")" == "$expected" ]] || fault "the buttons for touch: $(cat "$WORK/touch")"

finish
