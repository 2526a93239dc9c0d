#!/usr/bin/env bash
# Runs a Windows test program under Wine in its own X server and Wine prefix, as the
# end-to-end tests run the screensaver, and exits with the program's exit code:
#
#   run_under_wine.sh PROGRAM.exe [ARGUMENT...]
#
# Exits 77 (skipped) when the program or a needed tool is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

[[ $# -ge 1 ]] || {
    echo "usage: $0 PROGRAM.exe [ARGUMENT...]" >&2
    exit 2
}
program=$1
shift
for tool in wine wineserver wineboot Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null || {
        echo "skipped: $tool is not installed"
        exit 77
    }
done
[[ -f "$program" ]] || {
    echo "skipped: no $program (build the windows preset first)"
    exit 77
}

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/corvane-win32.XXXXXX")
trap cleanup EXIT
trap 'exit 130' INT TERM
start_xvfb
make_prefix
(cd "$E2E_WORK" && wine "$program" "$@")
