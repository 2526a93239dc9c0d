#!/usr/bin/env bash
# A bad or unknown parameter in the page's address shows a message that names it, in place
# of the picture; good ones start the screensaver and show none.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"

# query  |  what the message must say
cases=(
    "style=wobbly|style: 'wobbly' is not one of lines, boxes, crosshatch, webs"
    "scheme=purple&style=webs|scheme: 'purple' is not one of millions"
    "density=250|density: '250' is not a whole number from 0 to 100"
    "speed=fast|speed: 'fast' is not a whole number of frames per second"
    "speed=-1|speed: '-1' is not a whole number of frames per second from 0 (unlimited) to 1000000, or unlimited"
    "seed=-4&frames=10|seed: '-4' is not a whole number from 0 to 2147483647"
    "frames=0|frames: '0' is not a whole number from 1 to 1000000000"
    "trees=maybe|trees: 'maybe' is not nothing, or one of"
    "colour=red|unknown parameter 'colour'; the page takes style, scheme"
    "max-fps=60|unknown parameter 'max-fps'"
    "style=webs&style=lines|the parameter 'style' is given twice"
    "style=%3Cb%3Ebold%3C%2Fb%3E|style: '<b>bold</b>' is not one of"
)

urls=()
for c in "${cases[@]}"; do urls+=("$PAGE_URL?${c%%|*}"); done
# Good addresses for contrast: no message, the screensaver running or its still held.
urls+=("$PAGE_URL" "$PAGE_URL?style=webs&scheme=greens&density=10&auto-change&speed=unlimited"
    "$PAGE_URL?style=lines&speed=0"
    "$PAGE_URL?scheme=red-and-gold&seed=5&frames=100&snowflakes=0&trees=off")
page_driver message "${urls[@]}" >"$WORK/results" || fault "page_driver message failed"

i=0
while IFS=$'\t' read -r state shown text; do
    if ((i < ${#cases[@]})); then
        c=${cases[i]}
        expected=${c#*|}
        [[ "$state" == message && "$shown" == shown ]] || fault "${c%%|*}: state $state, message $shown"
        [[ "$text" == *"$expected"* ]] || fault "${c%%|*}: the message says '$text'"
    else
        [[ "$state" == running || "$state" == still ]] || fault "${urls[i]}: state $state ($text)"
        [[ "$shown" == hidden ]] || fault "${urls[i]}: a message shows: $text"
    fi
    i=$((i + 1))
done <"$WORK/results"
((i == ${#urls[@]})) || fault "$i of ${#urls[@]} addresses answered"

finish
