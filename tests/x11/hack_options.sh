#!/usr/bin/env bash
# The options every XScreenSaver hack takes: --fps draws the frame rate in the lower left
# corner and changes no other pixel, and its figure follows the frames; the X toolkit
# options are accepted in both forms and change nothing, --display choosing the display;
# and the priority: run by hand corvane lowers its own to the lowest, started by a
# screensaver program it keeps the one that program chose, or takes 10 where it left 0.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"

WIDTH=640
HEIGHT=480
# The overlay's box lies within this corner; the rest of the picture is corvane-sim's.
CORNER_WIDTH=320
CORNER_HEIGHT=80
picture=(--style webs --scheme starburst --seed 42 --frames 20000)
"$SIM" render "${picture[@]}" --size "${WIDTH}x$HEIGHT" -o "$WORK/sim.png" || fail "corvane-sim"
start_xvfb "${WIDTH}x$HEIGHT"

# still WHAT [corvane flags...]: the still of the picture on the root window, in
# $WORK/x11.png; false when there is none.
still() {
    local what=$1
    shift
    start_corvane --root "${picture[@]}" "$@"
    local shown=0
    if wait_for_still; then
        screenshot "$WORK/x11.png"
    else
        fault "$what: no still ($(tail -1 "$WORK/corvane.log"))"
        shown=1
    fi
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "$what: SIGTERM"
    return $shown
}

# --fps and -fps: pixels differ from corvane-sim's, all of them in the lower left corner,
# and some of them are the text's white.
for flag in --fps -fps; do
    still "$flag" "$flag" || continue
    n=$(differing "$WORK/x11.png" "$WORK/sim.png")
    ((n > 200)) || fault "$flag: no overlay ($n pixels differ)"
    # The box around every differing pixel: WxH+X+Y.
    box=$("$CONVERT" "$WORK/x11.png" "$WORK/sim.png" -compose difference -composite \
        -threshold 0 -format '%@' info:)
    read -r w h x y <<<"$(tr 'x+' '  ' <<<"$box")"
    ((x >= 0 && x + w <= CORNER_WIDTH && y >= HEIGHT - CORNER_HEIGHT && y + h <= HEIGHT)) ||
        fault "$flag: pixels differ outside the lower left corner: $box"
    "$CONVERT" "$WORK/x11.png" -crop "${CORNER_WIDTH}x$CORNER_HEIGHT+0+$((HEIGHT - CORNER_HEIGHT))" \
        +repage -fill black +opaque white "$WORK/text.png"
    (($(lit "$WORK/text.png") > 50)) || fault "$flag: no white text in the corner"
done

# The figure is measured anew about once a second, over a still too, where no frames run
# and it falls to 0.0. Two runs of the same paced picture, each more than a second of
# frames, show their own last figures when their stills come (the overlay's text in the
# report), and then the same corner.
# settled_corner FILE: once the still shows, the corner when it no longer changes.
settled_corner() {
    wait_for_still || { fault "--fps over a still: no still"; return; }
    grep -q '^fps_text FPS: [0-9]' "$REPORT" ||
        fault "--fps: no figure after a second of frames ($(grep fps_text "$REPORT"))"
    corner "$1"
    for _ in {1..20}; do
        sleep 5
        corner "$WORK/corner-again.png"
        [[ $(differing "$1" "$WORK/corner-again.png") == 0 ]] && return
        mv "$WORK/corner-again.png" "$1"
    done
    fault "--fps over a still: the corner keeps changing"
}
corner() { screenshot "$1" "${CORNER_WIDTH}x$CORNER_HEIGHT+0+$((HEIGHT - CORNER_HEIGHT))"; }
fps_picture=(--style webs --scheme starburst --seed 42 --frames 40000 --max-fps 20000 --fps)
for run in 1 2; do
    start_corvane --root "${fps_picture[@]}"
    settled_corner "$WORK/corner-$run.png"
    kill -TERM "$CORVANE_PID"
    ended_with "$CORVANE_PID" 0 "--fps over a still, run $run: SIGTERM"
done
n=$(differing "$WORK/corner-1.png" "$WORK/corner-2.png")
[[ "$n" == 0 ]] || fault "--fps over a still: the figure stays as it was ($n pixels differ between two runs)"

# The toolkit options change no pixel; --display names the display when DISPLAY is unset.
toolkit=(
    "--visual default --mono --install --pair --geometry 640x480+0+0 --fg white --bg black --sync"
    "-visual TrueColor -mono -noinstall -pair -geometry =100x100 -fg red -bg blue -sync"
)
# The program with DISPLAY unset, so that only --display can name the display.
cat >"$WORK/without-display" <<SH
#!/bin/sh
unset DISPLAY
exec "$CORVANE" "\$@"
SH
chmod 755 "$WORK/without-display"
for line in "${toolkit[@]}"; do
    # shellcheck disable=SC2086
    if CORVANE="$WORK/without-display" still "--display $line" --display "$DISPLAY" $line; then
        n=$(differing "$WORK/x11.png" "$WORK/sim.png")
        [[ "$n" == 0 ]] || fault "$line: $n pixels differ"
    fi
done
status=0
env -u DISPLAY "$CORVANE" -display :999 --root 2>"$WORK/err" || status=$?
((status == 2)) && grep -q "cannot open the display ':999'" "$WORK/err" ||
    fault "-display :999: status $status, $(cat "$WORK/err")"

# The priority: 19 when run by hand; started by a screensaver program (XSCREENSAVER_WINDOW,
# or --window-id as a settings program's preview), the niceness it chose, or 10 where it
# left the user's own 0 (mate-screensaver).
niceness() { ps -o ni= -p "$1" | tr -d ' '; }
reniced() { [[ $(niceness "$1") == "$2" ]]; }
root_id=$(root_window_id)
# who  environment  nice-before  expected  flags
priorities=(
    "by-hand              -                             0   19  --root"
    "by-hand-niced        -                             5   19  --root"
    "screensaver          XSCREENSAVER_WINDOW=$root_id  0   10  --root"
    "screensaver-niced    XSCREENSAVER_WINDOW=$root_id  10  10  --root"
    "screensaver-niced-3  XSCREENSAVER_WINDOW=$root_id  3   3   --root"
    "preview              -                             0   10  --window-id $root_id"
    "preview-niced        -                             1   1   --window-id $root_id"
)
for row in "${priorities[@]}"; do
    read -r who variable before expected flags <<<"$row"
    environment=()
    [[ "$variable" != - ]] && environment=("$variable")
    # shellcheck disable=SC2086
    env "${environment[@]}" nice -n "$before" "$CORVANE" $flags --max-fps 100 >>"$WORK/corvane.log" 2>&1 &
    pid=$!
    end_at_exit "$pid"
    # The program sets its priority as it starts; wait for that, then look again later.
    wait_for "$STILL_TIME" reniced "$pid" "$expected" ||
        fault "$who: nice $(niceness "$pid"), not $expected"
    sleep 0.5
    reniced "$pid" "$expected" || fault "$who: nice $(niceness "$pid") later, not $expected"
    kill -TERM "$pid"
    ended_with "$pid" 0 "$who: SIGTERM"
done

finish
