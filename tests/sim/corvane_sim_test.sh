#!/usr/bin/env bash
# corvane-sim as scripts and users use it: the same seed gives the same picture byte for
# byte, on a terminal too (where it shows its progress), and a bad command line gets one
# line of error and a non-zero exit, never a crash.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

render() { "$sim" render --style webs --scheme starburst --frames 3000 --size 160x120 "$@"; }
render --seed 42 -o "$work/a.png" || fail "render a"
render --seed 42 -o "$work/b.png" || fail "render b"
render --seed 43 -o "$work/c.png" || fail "render c"
cmp -s "$work/a.png" "$work/b.png" || fail "the same seed gave different pictures"
cmp -s "$work/a.png" "$work/c.png" && fail "another seed gave the same picture"
[ "$(head -c 8 "$work/a.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "not a PNG"
"$sim" --help | grep -q -- '--scheme' || fail "--help lists no options"

# On a terminal it shows its progress on standard error; the picture stays the same.
script -qec "$(printf '%q ' "$sim" render --style webs --scheme starburst --frames 3000 \
    --size 160x120 --seed 42 -o "$work/tty.png")" /dev/null >"$work/tty.out" 2>&1 ||
    fail "render on a terminal"
grep -q 'frame 3000 of 3000' "$work/tty.out" || fail "no progress shown on a terminal"
cmp -s "$work/a.png" "$work/tty.png" || fail "a terminal changed the picture"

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
)
for line in "${bad_lines[@]}"; do
    # shellcheck disable=SC2086
    (cd "$work" && "$sim" $line >"$work/out" 2>"$work/err")
    status=$?
    if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
        fail "'$line' exited with $status"
    elif [ "$(wc -l <"$work/err")" -ne 1 ]; then
        fail "'$line' did not give exactly one line of error"
    fi
done

echo "$((3 + 2 + 3 + ${#bad_lines[@]} - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
