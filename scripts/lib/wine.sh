# shellcheck shell=bash
# Wine prefixes like a user's: booted once, with the dialog font that Windows has.
# Sourced by common.sh.

# boot_wine_prefix PREFIX LOG: a new prefix with the dialog font in place.
boot_wine_prefix() {
    WINEPREFIX="$1" timeout 300 wineboot -i >"$2" 2>&1 || return 1
    WINEPREFIX="$1" timeout 120 wineserver -w
    put_dialog_font "$1"
}

# put_dialog_font PREFIX: Wine's Tahoma (package fonts-wine) in the prefix's fonts folder,
# standing in for the dialog font that Windows has; without it "MS Shell Dlg" falls back
# to whatever the host offers.
put_dialog_font() {
    cp -n /usr/share/wine/fonts/tahoma*.ttf "$1/drive_c/windows/Fonts/" 2>/dev/null
    return 0
}

# our_wineserver: the process id of the wine server of WINEPREFIX.
our_wineserver() {
    local pid
    for pid in $(pgrep -x 'wineserver(64)?'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid" && return 0
    done
    return 1
}

# end_wine_programs: every program of WINEPREFIX's wine server ends, if the prefix is there.
end_wine_programs() {
    if [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]]; then wineserver -k 2>/dev/null; fi
    return 0
}
