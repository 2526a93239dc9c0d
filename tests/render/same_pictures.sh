#!/usr/bin/env bash
# same_pictures.sh PROGRAM EXPECTED [RUNNER]: render_frames (run by RUNNER, such as wine,
# when given) prints exactly the picture hashes in EXPECTED.
set -u
program=$1
expected=$2
runner=${3:-}
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
# shellcheck disable=SC2086
$runner "$program" | tr -d '\r' >"$actual" || { echo "FAIL: $program failed"; exit 1; }
if ! diff "$expected" "$actual"; then
    echo "FAIL: the pictures differ from $expected (lines with > are this build's)"
    exit 1
fi
echo "$(wc -l <"$actual") pictures as expected"
