#!/usr/bin/env bash
# Full screen and how it ends, with input the browser takes as the user's (DevTools input):
# a click or a key goes full screen and keeps the screen awake; there Space and F1 open the
# panels and stay, while a diagonal movement, a mouse button or another key leaves full
# screen and starts a fresh screensaver. Movements over an open panel count as the
# screensaver's own windows let them: the last one is where it looks from afterwards.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"

# check COMMAND EXPECTED: page_driver COMMAND on the page prints EXPECTED, line for line.
check() {
    local got
    got=$(page_driver "$1" "$PAGE_URL?style=webs&scheme=greens") || fault "page_driver $1 failed"
    [[ "$got" == "$2" ]] || fault "$1: got
$got
expected
$2"
}

# Each line: what was done, full screen or a window, the rounds so far, a wake lock held, the
# panel shown.
check full_screen "loaded window rounds 0 awake no panel none
click full rounds 0 awake held panel none
space full rounds 0 awake held panel settings
enter full rounds 0 awake held panel none
f1 full rounds 0 awake held panel about
f1_again full rounds 0 awake held panel none
straight full rounds 0 awake held panel none
diagonal window rounds 1 awake no panel none
click full rounds 1 awake held panel none
button window rounds 2 awake no panel none
key full rounds 2 awake held panel none
other_key window rounds 3 awake no panel none"

# Over the picture at 100,100, the panel opens, the mouse moves over it to 500,400, the panel
# closes: straight down from there the screensaver goes on, diagonally it ends.
check panel_movement "Space_closed full rounds 0 awake held panel none
Space_straight full rounds 0 awake held panel none
Space_diagonal window rounds 1 awake no panel none
F1_closed full rounds 1 awake held panel none
F1_straight full rounds 1 awake held panel none
F1_diagonal window rounds 2 awake no panel none"

finish
