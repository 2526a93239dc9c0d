#!/usr/bin/env bash
# The Windows build draws exactly the native build's pixels: render_frames.exe, built
# beside corvane+.scr, prints under Wine the picture hashes that the native build prints
# (tests/render/picture_hashes.txt) for the same long runs.
#
#   same_pixels.sh PATH/TO/corvane+.scr
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program="$(dirname "$1")/render_frames.exe"
if [[ ! -f "$program" ]]; then
    echo "no $program: skipped"
    exit 77
fi
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/corvane-e2e.XXXXXX")
trap cleanup EXIT
make_prefix
"$E2E_DIR/../render/same_pictures.sh" "$program" "$E2E_DIR/../render/picture_hashes.txt" wine
