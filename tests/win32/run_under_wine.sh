#!/usr/bin/env bash
# Runs a Windows test program under Wine in its own X server and Wine prefix, and exits
# with the program's exit code. No window manager: the program's own windows alone decide
# activation and focus, which a window manager would change at its own pace.
#
#   run_under_wine.sh PROGRAM.exe [ARGUMENT...]
#
# PREFIX_FONTS=plain takes Tahoma out of the prefix, leaving the fonts a fresh one has;
# PREFIX_DPI=N sets the display's pixels per inch. The program runs from a copy in a
# temporary folder, so that what it writes beside itself goes with that folder.
# Exits 77 (skipped) when the program or a needed tool is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

[[ $# -ge 1 ]] || {
    echo "usage: $0 PROGRAM.exe [ARGUMENT...]" >&2
    exit 2
}
program=$1
shift
require_tools wine wineserver wineboot Xvfb xdpyinfo
[[ -f "$program" ]] || skip "no $program (build the windows preset first)"

make_work_folder corvane-win32
start_xvfb "${SCREEN_WIDTH}x${SCREEN_HEIGHT}"
make_prefix
[[ "${PREFIX_FONTS:-}" == plain ]] && rm -f "$WINEPREFIX"/drive_c/windows/Fonts/tahoma*.ttf
if [[ -n "${PREFIX_DPI:-}" ]]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$PREFIX_DPI" /f \
        >/dev/null 2>&1 || fail "cannot set the resolution"
    wineserver -k
    wineserver -w
fi
cp "$program" "$WORK/"
(cd "$WORK" && wine "$WORK/$(basename "$program")" "$@")
