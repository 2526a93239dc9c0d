#!/usr/bin/env bash
# The pace of the frames and what a viewer sees of it, for each draw style at 1920x1080, at
# the classic pace (1,000 frames a second) and unlimited:
#   - corvane in a 1920x1080 window on Xvfb: frames per second reached, and the share of
#     one core used by corvane and the X server together (from /proc);
#   - pattern_motion at the rate corvane reached: the share of the screen changed within
#     100 ms and within 2 s, and general flashes per second (see tools/pattern_motion.cpp);
#   - corvane-wayland on a 1920x1080 output of headless sway (pixman), at the classic pace:
#     frames per second and the share of one core used by it and sway together;
#   - corvane+.scr under Wine, full screen: frames per second and the share of one core used
#     by the screensaver and the wine server together. Unlimited is asked for by the
#     settings file's last line 1000000000; a program that does not read that line runs at
#     the classic pace, and the table shows what was measured.
# A table of the classic pace's figures beside their targets ends the run.
#
#   bench/pace.sh [SECONDS [SIMULATED_SECONDS [UNLIMITED_SIMULATED_SECONDS]]]
#
# SECONDS (default 10) is each program's measured run per style and pace; SIMULATED_SECONDS
# (default 20) pattern_motion's run at the classic pace, UNLIMITED_SIMULATED_SECONDS
# (default 3, at least 2) its run at an unlimited rate, where every simulated second is
# 40,000 to 240,000 real frames. CORVANE_STYLES="lines webs" picks styles; PACE_NO_WINE=1
# leaves Wine out, PACE_NO_WAYLAND=1 sway. Builds: build/bench (corvane, host_window, pattern_motion) and
# build/windows-bench (corvane+.scr with CORVANE_FRAME_COUNTER=ON, as bench/wine_fps.sh),
# configured and built when needed. A full run (four styles, defaults) takes about 5
# minutes (estimated from shorter runs); `bench/pace.sh 3 4 2` about 1.5.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_TO_RUN=${1:-10}
SIM_SECONDS=${2:-20}
UNLIMITED_SIM_SECONDS=${3:-3}
read -r -a STYLES <<<"${CORVANE_STYLES:-lines boxes crosshatch webs}"
NATIVE=$ROOT/build/bench
WINDOWS=$ROOT/build/windows-bench
SEED=1
PACES=(classic unlimited)
UNLIMITED_LINE=1000000000

[[ -f "$NATIVE/CMakeCache.txt" ]] || cmake --preset bench -S "$ROOT" >/dev/null || exit 1
cmake --build "$NATIVE" -j 2 --target corvane corvane-sim host_window pattern_motion >/dev/null || exit 1
if [[ -z "${PACE_NO_WAYLAND:-}" ]]; then
    cmake --build "$NATIVE" -j 2 --target corvane-wayland >/dev/null || exit 1
fi
if [[ -z "${PACE_NO_WINE:-}" ]]; then
    if [[ ! -f "$WINDOWS/CMakeCache.txt" ]]; then
        cmake --preset windows -S "$ROOT" -B "$WINDOWS" -DCORVANE_FRAME_COUNTER=ON >/dev/null || exit 1
    fi
    cmake --build "$WINDOWS" -j 2 --target corvane_scr >/dev/null || exit 1
fi

RESULTS=$(mktemp -d "${TMPDIR:-/tmp}/corvane-pace.XXXXXX")
trap 'rm -rf "$RESULTS"' EXIT

# value KEY FILE: the number after KEY in a "key value" file.
value() { awk -v key="$1" '$1 == key { print $2 }' "$2"; }

# corvane on Xvfb. Each line of $RESULTS/native: STYLE PACE FPS CPU% X-SERVER-CPU%.
native_runs() (
    source "$ROOT/tests/x11/lib.sh"
    x11_init "$NATIVE/src/frontends/x11/corvane" "$NATIVE/src/frontends/sim/corvane-sim" \
        "$NATIVE/tests/x11/host_window"
    start_xvfb 1920x1080
    start_host 0 0 1920 1080
    local style pace
    for style in "${STYLES[@]}"; do
        for pace in "${PACES[@]}"; do
            local args=(--window-id "$HOST_ID" --style "$style" --seed "$SEED")
            [[ $pace == unlimited ]] && args+=(--max-fps 0)
            start_corvane "${args[@]}"
            sleep 1  # past the start-up
            running "$CORVANE_PID" || fail "corvane $style $pace ended at once"
            local shares fps
            shares=$(cpu_shares "$SECONDS_TO_RUN" "$CORVANE_PID" "$XVFB_PID")
            kill -TERM "$CORVANE_PID"
            wait "$CORVANE_PID"
            [[ -s "$REPORT" ]] || fail "corvane $style $pace wrote no report"
            fps=$(awk -v f="$(value frames "$REPORT")" -v s="$(value seconds "$REPORT")" \
                'BEGIN { printf "%.1f", f / s }')
            echo "$style $pace $fps $shares" >>"$RESULTS/native"
            log "corvane $style $pace: $(tail -n 1 "$RESULTS/native")"
        done
    done
)

# corvane-wayland on headless sway, at the classic pace. Each line of $RESULTS/wayland:
# STYLE classic FPS CPU% SWAY-CPU%.
wayland_runs() (
    source "$ROOT/tests/wayland/lib.sh"
    wayland_init "$NATIVE/src/frontends/wayland/corvane-wayland" "$NATIVE/src/frontends/sim/corvane-sim"
    start_sway "output HEADLESS-1 resolution 1920x1080 scale 1"
    local style
    for style in "${STYLES[@]}"; do
        start_saver --style "$style" --seed "$SEED"
        sleep 1  # past the start-up
        running "$SAVER_PID" || fail "corvane-wayland $style ended at once"
        local shares fps
        shares=$(cpu_shares "$SECONDS_TO_RUN" "$SAVER_PID" "$SWAY_PID")
        kill -TERM "$SAVER_PID"
        wait "$SAVER_PID"
        [[ -s "$REPORT" ]] || fail "corvane-wayland $style wrote no report"
        fps=$(awk -v f="$(value frames "$REPORT")" -v s="$(value seconds "$REPORT")" \
            'BEGIN { printf "%.1f", f / s }')
        echo "$style classic $fps $shares" >>"$RESULTS/wayland"
        log "corvane-wayland $style classic: $(tail -n 1 "$RESULTS/wayland")"
    done
)

# corvane+.scr under Wine. Each line of $RESULTS/wine: STYLE PACE FPS CPU% WINESERVER-CPU%.
wine_runs() (
    source "$ROOT/tests/e2e/lib.sh"
    # shellcheck disable=SC2034  # the screen's size, read by tests/e2e/lib.sh
    SCREEN_WIDTH=1920 SCREEN_HEIGHT=1080
    e2e_init "$WINDOWS/bin/corvane+.scr"
    # The wine server of this run's prefix.
    local style pace
    for style in "${STYLES[@]}"; do
        for pace in "${PACES[@]}"; do
            local figures="$WORK/$style-$pace.txt"
            # Each style with "Millions of Colors", as bench/wine_fps.sh.
            write_settings --style "$style" --scheme millions
            [[ $pace == unlimited ]] && printf ' %s \r\n' "$UNLIMITED_LINE" >>"$PROG/fhkoyknr.iqn"
            export CORVANE_FRAME_COUNT_FILE
            CORVANE_FRAME_COUNT_FILE=$(winepath -w "$figures" 2>/dev/null)
            start_saver /s
            expect_window "Corvane Vuzi" 60
            sleep 1  # past the start-up
            local server shares
            server=$(our_wineserver) || fail "no wine server for $WINEPREFIX"
            shares=$(cpu_shares "$SECONDS_TO_RUN" "$SAVER_PID" "$server")
            xdotool key shift
            expect_exit "$SAVER_PID" 60
            unset CORVANE_FRAME_COUNT_FILE
            [[ -s "$figures" ]] || fail "no figures from corvane+.scr (not a CORVANE_FRAME_COUNTER build?)"
            local fps
            fps=$(awk -v f="$(value frames "$figures")" -v s="$(value seconds "$figures")" \
                'BEGIN { printf "%.1f", f / s }')
            echo "$style $pace $fps $shares" >>"$RESULTS/wine"
            log "corvane+.scr $style $pace: $(tail -n 1 "$RESULTS/wine")"
        done
    done
)

# What a viewer sees at the rate corvane reached. Each line of $RESULTS/motion: STYLE PACE
# CHANGED-100MS-AVERAGE CHANGED-100MS-WORST CHANGED-2S-AVERAGE CHANGED-2S-WORST FLASHES.
motion_runs() {
    local style pace fps seconds figures
    while read -r style pace fps _; do
        seconds=$SIM_SECONDS
        [[ $pace == unlimited ]] && seconds=$UNLIMITED_SIM_SECONDS
        figures=$("$NATIVE/bench/pattern_motion" --style "$style" --fps "$fps" --seconds "$seconds" \
            --seed "$SEED" --figures) || { echo "pattern_motion failed for $style $pace" >&2; return 1; }
        echo "$style $pace $(for key in changed_100ms_average changed_100ms_worst changed_2s_average \
            changed_2s_worst flashes_per_second; do awk -v k="$key" '$1 == k { printf "%s ", $2 }' \
            <<<"$figures"; done)" >>"$RESULTS/motion"
    done <"$RESULTS/native"
}

echo "pace benchmark: 1920x1080, $SECONDS_TO_RUN s a program, style and pace;" \
    "pattern_motion over $SIM_SECONDS simulated s (classic), $UNLIMITED_SIM_SECONDS s (unlimited)"
native_runs || exit 1
motion_runs || exit 1
if [[ -z "${PACE_NO_WAYLAND:-}" ]]; then
    wayland_runs || exit 1
    echo "sway: $(sway --version 2>/dev/null)"
fi
touch "$RESULTS/wayland"
if [[ -z "${PACE_NO_WINE:-}" ]]; then
    wine_runs || exit 1
    echo "Wine: $(wine --version 2>/dev/null)"
fi
touch "$RESULTS/wine"

# row STYLE PACE: the joined figures of one style and pace, "-" where there are none.
row() {
    local n w m
    n=$(awk -v s="$1" -v p="$2" '$1 == s && $2 == p { print $3, $4, $5 }' "$RESULTS/native")
    w=$(awk -v s="$1" -v p="$2" '$1 == s && $2 == p { print $3, $4, $5 }' "$RESULTS/wine")
    m=$(awk -v s="$1" -v p="$2" '$1 == s && $2 == p { print $3, $4, $5, $6, $7 }' "$RESULTS/motion")
    echo "${n:-- - -} ${w:-- - -} ${m:-- - - - -}"
}

echo
printf '%-11s %-10s %10s %8s %10s %8s %11s %17s %17s %9s\n' style pace "corvane" "CPU" \
    "Wine" "CPU" "" "changed in" "changed in" "flashes"
printf '%-11s %-10s %10s %8s %10s %8s %11s %17s %17s %9s\n' "" "" frames/s "+X" frames/s \
    "+server" "" "100 ms avg/worst" "2 s avg/worst" "a second"
for style in "${STYLES[@]}"; do
    for pace in "${PACES[@]}"; do
        read -r nf nc nx wf wc ws ca cw la lw fl <<<"$(row "$style" "$pace")"
        awk -v st="$style" -v p="$pace" -v nf="$nf" -v nc="$nc" -v nx="$nx" -v wf="$wf" \
            -v wc="$wc" -v ws="$ws" -v ca="$ca" -v cw="$cw" -v la="$la" -v lw="$lw" -v fl="$fl" 'BEGIN {
            n = (nc == "-") ? "-" : sprintf("%.1f %%", nc + nx)
            w = (wc == "-") ? "-" : sprintf("%.1f %%", wc + ws)
            printf "%-11s %-10s %10s %8s %10s %8s %11s %7.1f / %5.1f %% %7.1f / %5.1f %% %9s\n",
                st, p, nf, n, wf, w, "", ca, cw, la, lw, fl
        }'
    done
done

echo
echo "The classic pace, 1920x1080: corvane-wayland and sway beside corvane and Xvfb (in the same run)"
printf '%-11s %12s %22s %22s\n' style "frames/s" "corvane-wayland+sway" "corvane+X"
for style in "${STYLES[@]}"; do
    read -r yf yc ys <<<"$(awk -v s="$style" '$1 == s { print $3, $4, $5 }' "$RESULTS/wayland")"
    read -r _ nc nx _ <<<"$(row "$style" classic)"
    awk -v st="$style" -v yf="${yf:--}" -v yc="${yc:--}" -v ys="${ys:--}" -v nc="$nc" -v nx="$nx" 'BEGIN {
        y = (yc == "-") ? "-" : sprintf("%.2f %%", yc + ys)
        n = (nc == "-") ? "-" : sprintf("%.2f %%", nc + nx)
        v = (yc == "-" || nc == "-") ? "" : ((yc + ys <= nc + nx) ? "  met" : "  MISSED")
        printf "%-11s %12s %22s %22s%s\n", st, yf, y, n, v
    }'
done

echo
echo "Targets at the classic pace, 1920x1080 (changed in 2 s: the average; the worst beside it)"
printf '%-11s %-22s %-26s %-22s %-22s\n' style "flashes/s (at most 1)" "changed in 2 s (< 50 %)" \
    "native CPU+X (< 5 %)" "Wine CPU+server (< 15 %)"
for style in "${STYLES[@]}"; do
    read -r _ nc nx _ wc ws _ _ la lw fl <<<"$(row "$style" classic)"
    awk -v st="$style" -v nc="$nc" -v nx="$nx" -v wc="$wc" -v ws="$ws" -v la="$la" -v lw="$lw" \
        -v fl="$fl" 'function verdict(ok) { return ok ? "met" : "MISSED" }
        BEGIN {
            f = (fl == "-") ? "-" : sprintf("%s  %s", fl, verdict(fl <= 1))
            l = (la == "-") ? "-" : sprintf("%.1f %% (%.1f)  %s", la, lw, verdict(la < 50))
            n = (nc == "-") ? "-" : sprintf("%.2f %%  %s", nc + nx, verdict(nc + nx < 5))
            w = (wc == "-") ? "-" : sprintf("%.2f %%  %s", wc + ws, verdict(wc + ws < 15))
            printf "%-11s %-22s %-26s %-22s %-22s\n", st, f, l, n, w
        }'
done
