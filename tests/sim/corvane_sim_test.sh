#!/usr/bin/env bash
# corvane-sim as scripts and users use it: the same seed gives the same picture byte for
# byte, on a terminal too (where it shows its progress), and a bad command line gets one
# line of error and a non-zero exit, never a crash. settings-file writes the bytes that the
# properties dialog saves.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
sim=$1
export CORVANE_SIM=$sim  # the one in_holiday_season asks
make_work_folder corvane-sim-test
work=$WORK

render() { "$sim" render --style webs --scheme starburst --frames 3000 --size 160x120 "$@"; }
render --seed 42 -o "$work/a.png" || fault "render a"
render --seed 42 -o "$work/b.png" || fault "render b"
render --seed 43 -o "$work/c.png" || fault "render c"
cmp -s "$work/a.png" "$work/b.png" || fault "the same seed gave different pictures"
cmp -s "$work/a.png" "$work/c.png" && fault "another seed gave the same picture"
[ "$(head -c 8 "$work/a.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fault "not a PNG"
"$sim" --help | grep -q -- '--scheme' || fault "--help lists no options"

# The holiday extras act in the season only.
render --seed 42 --snowflakes --trees --season out -o "$work/out.png" || fault "render out of season"
render --seed 42 --snowflakes --trees --season in -o "$work/in.png" || fault "render in season"
cmp -s "$work/a.png" "$work/out.png" || fault "the extras acted out of the season"
cmp -s "$work/a.png" "$work/in.png" && fault "no extras in the season"

# On a terminal it shows its progress on standard error; the picture stays the same.
script -qec "$(printf '%q ' "$sim" render --style webs --scheme starburst --frames 3000 \
    --size 160x120 --seed 42 -o "$work/tty.png")" /dev/null >"$work/tty.out" 2>&1 ||
    fault "render on a terminal"
grep -q 'frame 3000 of 3000' "$work/tty.out" || fault "no progress shown on a terminal"
cmp -s "$work/a.png" "$work/tty.png" || fault "a terminal changed the picture"

# settings-file: the choices | the file's lines, each ending in CR LF.
while IFS='|' read -r -u 3 choices lines; do
    # shellcheck disable=SC2086
    "$sim" settings-file $choices >"$work/settings" || fault "settings-file $choices failed"
    read -r -a expected <<<"$lines"
    cmp -s "$work/settings" <(printf ' %s \r\n' "${expected[@]}") ||
        fault "settings-file $choices wrote: $(od -An -c "$work/settings")"
done 3<<'CASES'
--season out|4145 50
--season in|4145 1981 50
--snowflakes --trees --season out|4145 50
--style lines --scheme red-and-gold --snowflakes --season in|24659 26 50
--style boxes --scheme millions --trees --season in|4153 6 50
--style webs --scheme greens --density 30 --auto-change --snowflakes --trees --season in|195937825 1953 30
--style crosshatch --scheme corvane --density 0 --season out|13675 0
--density 100 --season in --season out|4145 100
CASES
today=out
in_holiday_season && today=in
cmp -s <("$sim" settings-file --season today) <("$sim" settings-file --season $today) ||
    fault "settings-file --season today is not --season $today"

# season: whether a day, or today (the day CORVANE_TODAY says where it is set), is in the
# holiday season, 1 to 25 December. The settings file's today follows the same day.
while read -r -u 3 how day expected; do
    if [[ "$how" == given ]]; then
        got=$(CORVANE_TODAY=06-15 "$sim" season "$day") || fault "season $day failed"
    else
        got=$(CORVANE_TODAY=$day "$sim" season) || fault "CORVANE_TODAY=$day season failed"
        cmp -s <(CORVANE_TODAY=$day "$sim" settings-file --season today) \
            <("$sim" settings-file --season "$expected") ||
            fault "settings-file --season today on $day is not --season $expected"
    fi
    [[ "$got" == "$expected" ]] || fault "season of $day ($how): $got, not $expected"
done 3<<'CASES'
given 12-01 in
given 12-25 in
given 12-26 out
given 11-30 out
given 02-29 out
given 1-1 out
today 12-24 in
today 12-1 in
today 12-26 out
today 06-15 out
CASES
season=$(CORVANE_TODAY='' "$sim" season) || fault "season without CORVANE_TODAY failed"
[[ "$season" == in || "$season" == out ]] || fault "season today said: $season"
"$sim" scheme-codes >"$work/codes" || fault "scheme-codes failed"
[[ "$(wc -l <"$work/codes")" == 12 && "$(head -n 1 "$work/codes")" == "millions 4132 2326" ]] ||
    fault "scheme-codes wrote: $(cat "$work/codes")"

bad_lines=(
    ""
    "draw -o x.png"
    "render --style ellipses -o x.png"
    "render --scheme rainbow -o x.png"
    "render --density 101 -o x.png"
    "render --density -1 -o x.png"
    "render --frames 0 -o x.png"
    "render --frames 12abc -o x.png"
    "render --size 0x10 -o x.png"
    "render --size 100 -o x.png"
    "render --size 99999999999x2 -o x.png"
    "render --seed -5 -o x.png"
    "render --colour red -o x.png"
    "render --style"
    "render"
    "render -o $work/no/such/folder/x.png --frames 10 --size 8x8"
    "render --season maybe -o x.png"
    "settings-file"
    "settings-file --season maybe"
    "settings-file --season in --frames 10"
    "settings-file --season in -o x"
    "settings-file --season in --style ellipses"
    "settings-file --season in --density 101"
    "scheme-codes --style webs"
    "season 13-01"
    "season 12-24 12-25"
    "season --style webs"
    "settings-file --season in --speed 60"
    "settings-file --season in --speed 20000"
    "render --speed 100 -o x.png"
)
# refused COMMAND...: one line of error and a non-zero exit, never a crash.
refused() {
    (cd "$work" && "$@" >"$work/out" 2>"$work/err")
    local status=$?
    if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
        fault "'$*' exited with $status"
    elif [ "$(wc -l <"$work/err")" -ne 1 ]; then
        fault "'$*' did not give exactly one line of error"
    fi
}
for line in "${bad_lines[@]}"; do
    # shellcheck disable=SC2086
    refused "$sim" $line
done
# A bad CORVANE_TODAY is refused where today is asked for.
refused env CORVANE_TODAY=02-30 "$sim" season
refused env CORVANE_TODAY=12-24x "$sim" settings-file --season today

finish
