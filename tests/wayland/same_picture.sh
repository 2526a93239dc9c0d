#!/usr/bin/env bash
# Same seed, same picture: corvane-wayland under headless sway against corvane-sim at the
# output's size in device pixels, for every style, at output scale 1 and 2; on two outputs
# at once, each at its own size; as the full-screen window; and paced stills stopped at a known frame, so that the
# areas each present damages are the ones that changed.
set -u
source "$(dirname "$0")/lib.sh"
wayland_init "$@"

# stills_match WHAT OUTPUT PICTURE [OUTPUT PICTURE]...: once the still is on the screen,
# each output shows its PICTURE, pixel for pixel.
stills_match() {
    local what=$1 n
    shift
    wait_for_still || { fault "$what: no still"; return; }
    while (($# >= 2)); do
        if output_picture "$1" "$WORK/shot.ppm"; then
            n=$(differing "$WORK/shot.ppm" "$2")
            [[ "$n" == 0 ]] || fault "$what: $n pixels differ on $1"
            (($(lit "$WORK/shot.ppm") > 0)) || fault "$what: nothing drawn on $1"
        else
            fault "$what: no picture of $1"
        fi
        shift 2
    done
}

# mode (device pixels)  scale  style  scheme  seed  frames  [corvane flags]
cases=(
    "640x480  1  lines       millions              5      30000"
    "640x480  2  webs        starburst             42     30000"
    "800x600  1  boxes       black-and-white       86399  20000"
    "800x600  2  crosshatch  holiday-traditional   7      20000"
    "500x300  1  webs        red-and-gold          12345  40000"
    "500x300  2  lines       the-blues             3      40000"
    "640x480  2  boxes       underwater            11     4000    --max-fps 1000"
    "640x480  1  crosshatch  greens                8      4000    --max-fps 1000"
)
for row in "${cases[@]}"; do
    read -r mode scale style scheme seed frames extra <<<"$row"
    what="$style/$scheme $mode scale $scale seed $seed ${extra:-}"
    flags=(--style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames")
    "$SIM" render "${flags[@]}" --size "$mode" -o "$WORK/sim.png" || { fault "$what: corvane-sim"; continue; }
    start_sway "output HEADLESS-1 resolution $mode scale $scale"
    # shellcheck disable=SC2086  # the extra flags are words
    start_saver "${flags[@]}" ${extra:-}
    stills_match "$what" HEADLESS-1 "$WORK/sim.png"
    stop_saver "$what"
    stop_sway
done

# Two outputs, each its own surface at its own size and scale, each the still of its size.
flags=(--style webs --scheme corvane --seed 31337 --frames 20000)
"$SIM" render "${flags[@]}" --size 800x600 -o "$WORK/first.png"
"$SIM" render "${flags[@]}" --size 640x480 -o "$WORK/second.png"
start_sway "output HEADLESS-1 resolution 800x600 scale 2"
sway_command create_output
sway_command output HEADLESS-2 resolution 640x480 scale 1
start_saver "${flags[@]}"
stills_match "two outputs" HEADLESS-1 "$WORK/first.png" HEADLESS-2 "$WORK/second.png"
stop_saver "two outputs"
stop_sway

# The full-screen window of a compositor without the layer shell (the test hook leaves
# sway's unused), at scale 1 and 2.
for scale in 1 2; do
    what="the window at scale $scale"
    flags=(--style crosshatch --scheme starburst --seed 77 --frames 20000)
    "$SIM" render "${flags[@]}" --size 640x480 -o "$WORK/sim.png"
    start_sway "output HEADLESS-1 resolution 640x480 scale $scale"
    CORVANE_WAYLAND_SHELL=xdg-shell start_saver "${flags[@]}"
    stills_match "$what" HEADLESS-1 "$WORK/sim.png"
    stop_saver "$what"
    stop_sway
done

# Paced stills in the holiday season with the extras: every style at the classic pace.
paced=(
    "lines       holiday-traditional   5"
    "boxes       millions              86"
    "crosshatch  red-and-gold          7"
    "webs        holiday-contemporary  21"
)
start_sway "output HEADLESS-1 resolution 400x300 scale 1"
for row in "${paced[@]}"; do
    read -r style scheme seed <<<"$row"
    what="paced $style/$scheme with snowflakes and trees"
    flags=(--style "$style" --scheme "$scheme" --seed "$seed" --frames 4000 --snowflakes --trees)
    "$SIM" render "${flags[@]}" --season in --size 400x300 -o "$WORK/sim.png" ||
        { fault "$what: corvane-sim"; continue; }
    CORVANE_TODAY=12-10 start_saver "${flags[@]}" --max-fps 1000
    stills_match "$what" HEADLESS-1 "$WORK/sim.png"
    stop_saver "$what"
done
stop_sway

finish
