#!/usr/bin/env bash
# same_pictures.sh PROGRAM EXPECTED [RUNNER]: render_frames (run by RUNNER, such as wine,
# when given) prints exactly the picture hashes in EXPECTED.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
program=$1
expected=$2
runner=${3:-}
make_work_folder corvane-pictures
actual="$WORK/hashes"
# shellcheck disable=SC2086
$runner "$program" | tr -d '\r' >"$actual" || fail "$program failed"
diff "$expected" "$actual" || fail "the pictures differ from $expected (lines with > are this build's)"
echo "$(wc -l <"$actual") pictures as expected"
