#!/usr/bin/env bash
# The Windows build draws exactly the native build's pixels: render_frames.exe, built
# beside corvane+.scr, prints under Wine the picture hashes that the native build prints
# (tests/render/picture_hashes.txt) for the same long runs.
#
#   same_pixels.sh PATH/TO/corvane+.scr
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program="$(dirname "$1")/render_frames.exe"
[[ -f "$program" ]] || skip "no $program"
make_work_folder corvane-e2e
make_prefix
"$E2E_DIR/../render/same_pictures.sh" "$program" "$E2E_DIR/../render/picture_hashes.txt" wine
