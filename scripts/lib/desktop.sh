# A virtual desktop like a user's, for running the Windows program under Wine without a
# screen: an X server of its own, a small window manager, and a Wine prefix whose dialog
# font is the one Windows has.
# shellcheck shell=bash

# start_virtual_display FIFO_FOLDER WIDTHxHEIGHT: Xvfb on a display it picks itself;
# exports DISPLAY and sets XVFB_PID.
start_virtual_display() {
    local fifo="$1/display" number
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp -noreset 3>"$fifo" >"$1/xvfb.log" 2>&1 &
    XVFB_PID=$!
    read -r -t 60 number <"$fifo" || return 1
    export DISPLAY=":$number"
}

# start_window_manager LOG: openbox on DISPLAY, once it manages the screen; sets WM_PID.
# Without one, Wine waits up to 2 s for an answer at every close of a dialog, and focus
# follows the pointer instead of the active window.
start_window_manager() {
    openbox --sm-disable >"$1" 2>&1 &
    WM_PID=$!
    local tries
    for tries in $(seq 150); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# find_windows SEARCH-OPTIONS...: the ids that `xdotool search` finds, one per line. When a
# window goes away while xdotool looks (Wine makes and destroys windows of its own all the
# time), xdotool dies of the X error and lists nothing, so it is asked again.
find_windows() {
    local tries output
    for tries in 1 2 3 4 5; do
        output=$(xdotool search "$@" 2>&1)
        [[ "$output" == *"X Error"* ]] || break
    done
    grep -E '^[0-9]+$' <<<"$output" || true
}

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
