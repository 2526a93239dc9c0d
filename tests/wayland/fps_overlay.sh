#!/usr/bin/env bash
# --fps: the frame rate drawn over the picture in a box at the lower left, white on black,
# at output scale 1 and 2. Outside the box the output shows corvane-sim's still for the
# same seed, pixel for pixel: the overlay is drawn over the copy shown, never into the
# picture, and every present still damages what the picture changed. After more than a
# second of frames the box holds a measured figure (the overlay's text in the report).
# Over a still, where no frames run, the figure goes on being measured and falls to 0.0:
# the box changes once the still shows, then settles, the same in two runs.
set -u
source "$(dirname "$0")/lib.sh"
wayland_init "$@"

# The box, in device pixels from the output's lower left corner: 10 pixels in from the
# left and up from the bottom, 188 wide and 26 high.
BOX_LEFT=10 BOX_RIGHT=198 BOX_BOTTOM_MARGIN=10 BOX_HEIGHT=26

# outside_box PICTURE HEIGHT OUT: PICTURE with the box painted black.
outside_box() {
    local top=$(($2 - BOX_BOTTOM_MARGIN - BOX_HEIGHT)) bottom=$(($2 - BOX_BOTTOM_MARGIN - 1))
    "$CONVERT" "$1" -fill black -draw "rectangle $BOX_LEFT,$top $((BOX_RIGHT - 1)),$bottom" "$3"
}

# mode (device pixels)  scale  style  scheme  seed  frames (paced: 1,000 a second)
cases=(
    "640x480  1  lines  millions   5   3000"
    "800x600  2  webs   starburst  42  3000"
)
for row in "${cases[@]}"; do
    read -r mode scale style scheme seed frames <<<"$row"
    what="--fps $style/$scheme $mode scale $scale"
    height=${mode#*x}
    flags=(--style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames")
    "$SIM" render "${flags[@]}" --size "$mode" -o "$WORK/sim.png" || { fault "$what: corvane-sim"; continue; }
    start_sway "output HEADLESS-1 resolution $mode scale $scale"
    start_saver "${flags[@]}" --max-fps 1000 --fps
    if wait_for_still; then
        output_picture HEADLESS-1 "$WORK/shot.ppm" || fault "$what: no picture"
        n=$(differing "$WORK/shot.ppm" "$WORK/sim.png")
        ((n > 100)) || fault "$what: no overlay ($n pixels differ)"
        outside_box "$WORK/shot.ppm" "$height" "$WORK/shot-outside.png"
        outside_box "$WORK/sim.png" "$height" "$WORK/sim-outside.png"
        n=$(differing "$WORK/shot-outside.png" "$WORK/sim-outside.png")
        [[ "$n" == 0 ]] || fault "$what: $n pixels differ outside the box"
        "$CONVERT" "$WORK/shot.ppm" -crop "$((BOX_RIGHT - BOX_LEFT))x$BOX_HEIGHT+$BOX_LEFT+$((height - BOX_BOTTOM_MARGIN - BOX_HEIGHT))" \
            +repage -fill black +opaque white "$WORK/text.png"
        (($(lit "$WORK/text.png") > 50)) || fault "$what: no white text in the box"
        grep -q '^fps_text FPS: [0-9]' "$REPORT" ||
            fault "$what: no figure after a second of frames ($(grep fps_text "$REPORT"))"
    else
        fault "$what: no still"
    fi
    stop_saver "$what"
    stop_sway
done

# box_picture FILE: the box as the output shows it (640x480).
box_picture() {
    output_picture HEADLESS-1 "$WORK/box-shot.ppm" 2>/dev/null &&
        "$CONVERT" "$WORK/box-shot.ppm" -crop "$((BOX_RIGHT - BOX_LEFT))x$BOX_HEIGHT+$BOX_LEFT+$((480 - BOX_BOTTOM_MARGIN - BOX_HEIGHT))" \
            +repage "$1"
}
# box_changed FROM: the box differs from the picture FROM.
box_changed() { box_picture "$WORK/box-now.png" && [[ $(differing "$WORK/box-now.png" "$1") != 0 ]]; }
# settled_box FILE: the box once it no longer changes between two looks two seconds apart.
settled_box() {
    box_picture "$1" || return 1
    for _ in {1..20}; do
        sleep 2
        box_changed "$1" || return 0
        mv "$WORK/box-now.png" "$1"
    done
    return 1
}
for run in 1 2; do
    what="--fps over a still, run $run"
    start_sway "output HEADLESS-1 resolution 640x480 scale 1"
    start_saver --style webs --scheme starburst --seed 42 --frames 3000 --max-fps 1000 --fps
    if wait_for_still && box_picture "$WORK/box-at-still.png"; then
        wait_for 60 box_changed "$WORK/box-at-still.png" || fault "$what: the figure is not measured anew"
        settled_box "$WORK/box-$run.png" || fault "$what: the box keeps changing"
    else
        fault "$what: no still"
    fi
    stop_saver "$what"
    stop_sway
done
[[ $(differing "$WORK/box-1.png" "$WORK/box-2.png") == 0 ]] || fault "--fps over a still: two runs settle on different boxes"

finish
