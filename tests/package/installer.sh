#!/usr/bin/env bash
# The Windows installer under Wine, as a user runs it with winget or by hand: /S installs
# the screensaver for this user with its entry in Apps, leaving the screensaver setting
# alone unless /SETSCREENSAVER asks; installing over keeps the user's settings file; the
# uninstaller that the entry names, with /S, removes the files and the entry, and the
# screensaver setting when it names the removed program (only then). Run by hand, with
# Enter on every page, it installs and makes itself the screensaver.
# Usage: installer.sh SETUP.EXE VERSION
set -u
source "$(dirname "$0")/../e2e/lib.sh"
require_tools wine Xvfb openbox xdotool
SETUP=$(realpath "$1")
VERSION=$2
[[ -f "$SETUP" ]] || fail "no installer at $1"
make_work_folder corvane-installer
start_desktop
make_prefix

UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\CorvaneVuzi'
DESKTOP_KEY='HKCU\Control Panel\Desktop'
OTHER_SAVER='C:\windows\system32\other.scr'

# run_windows PROGRAM ARGUMENT...: runs it and waits for every program it started (the
# uninstaller runs a copy of itself from the temporary folder and returns at once).
run_windows() {
    wine "$@" >>"$WORK/wine.log" 2>&1
    local status=$?
    timeout 120 wineserver -w
    return "$status"
}

# registry_value KEY NAME: the value's data, empty when there is none.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print; exit }'
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }

set_screensaver() { wine reg add "$DESKTOP_KEY" /v SCRNSAVE.EXE /t REG_SZ /d "$1" /f >/dev/null 2>&1; }
# screensaver_file: the file that the screensaver setting names, as a path on this side.
screensaver_file() {
    local value
    value=$(registry_value "$DESKTOP_KEY" SCRNSAVE.EXE)
    [[ -n "$value" ]] && realpath -m "$(winepath -u "$value" 2>/dev/null)"
}

program_folder=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")"/Programs/Corvane Vuzi"
program=$(realpath -m "$program_folder/corvane+.scr")
installed=(corvane+.scr README.txt LICENSE.txt uninstall.exe)

expect_installed() {
    local file name expected actual
    for file in "${installed[@]}"; do
        [[ -s "$program_folder/$file" ]] || fault "$1: no $file in $program_folder"
    done
    cmp -s <(head -c 2 "$program") <(printf MZ) || fault "$1: corvane+.scr is not a Windows program"
    has_key "$UNINSTALL_KEY" || { fault "$1: no Uninstall entry"; return; }
    # value  what it holds (an extended regular expression)
    local entry=(
        "DisplayName           ^Corvane Vuzi$"
        "DisplayVersion        ^${VERSION//./\\.}$"
        "Publisher             ^the Corvane Vuzi authors$"
        "DisplayIcon           \\\\corvane\\+\\.scr,0$"
        "EstimatedSize         ^0x[0-9a-f]*[1-9a-f][0-9a-f]*$"
        "UninstallString       ^\"C:\\\\.*\\\\Programs\\\\Corvane Vuzi\\\\uninstall\\.exe\"$"
        "QuietUninstallString  ^\"C:\\\\.*\\\\uninstall\\.exe\" /S$"
        "NoModify              ^0x1$"
        "NoRepair              ^0x1$"
    )
    for row in "${entry[@]}"; do
        read -r name expected <<<"$row"
        actual=$(registry_value "$UNINSTALL_KEY" "$name")
        [[ "$actual" =~ $expected ]] || fault "$1: $name is '$actual'"
    done
}

expect_removed() {
    [[ ! -e "$program_folder" ]] || fault "$1: the program folder is still there: $(ls -A "$program_folder" | tr '\n' ' ')"
    has_key "$UNINSTALL_KEY" && fault "$1: the Uninstall entry is still there"
}

uninstall() {
    local command
    command=$(registry_value "$UNINSTALL_KEY" QuietUninstallString)
    [[ "$command" =~ ^\"(.*)\"\ /S$ ]] || { fault "no quiet uninstall command: '$command'"; return; }
    run_windows "${BASH_REMATCH[1]}" /S || fault "the uninstaller failed"
}

log "setup.exe /S, with another screensaver chosen"
set_screensaver "$OTHER_SAVER"
run_windows "$SETUP" /S || fault "setup.exe /S failed"
expect_installed "setup.exe /S"
[[ $(registry_value "$DESKTOP_KEY" SCRNSAVE.EXE) == "$OTHER_SAVER" ]] ||
    fault "setup.exe /S changed the screensaver setting without /SETSCREENSAVER"
if [[ -n "${CORVANE_SIGN_CERT:-}" ]]; then
    osslsigncode verify -CAfile "$CORVANE_SIGN_CERT" -in "$program_folder/uninstall.exe" >"$WORK/verify.log" 2>&1 ||
        fault "the uninstaller is not signed: $(tail -2 "$WORK/verify.log" | tr '\n' ' ')"
    osslsigncode verify -CAfile "$CORVANE_SIGN_CERT" -in "$program" >"$WORK/verify.log" 2>&1 ||
        fault "the installed corvane+.scr is not signed"
fi

log "the uninstaller leaves another program's screensaver setting"
uninstall
expect_removed "uninstall.exe /S"
[[ $(registry_value "$DESKTOP_KEY" SCRNSAVE.EXE) == "$OTHER_SAVER" ]] ||
    fault "the uninstaller changed the setting that names another screensaver"

log "installing over keeps the settings file; /SETSCREENSAVER chooses it"
run_windows "$SETUP" /S || fault "setup.exe /S failed"
settings="$program_folder/$SETTINGS_NAME"
head -c 64 /dev/urandom >"$WORK/settings" && cp "$WORK/settings" "$settings"
run_windows "$SETUP" /S /SETSCREENSAVER || fault "setup.exe /S /SETSCREENSAVER failed"
expect_installed "installing over"
cmp -s "$WORK/settings" "$settings" || fault "installing over did not keep the settings file"
[[ $(screensaver_file) == "$program" ]] ||
    fault "/SETSCREENSAVER did not choose it: SCRNSAVE.EXE is '$(registry_value "$DESKTOP_KEY" SCRNSAVE.EXE)'"

log "the uninstaller removes the program, its settings, the entry and the setting"
uninstall
expect_removed "uninstall.exe /S"
value=$(registry_value "$DESKTOP_KEY" SCRNSAVE.EXE)
[[ -z "$value" ]] || fault "the screensaver setting still names '$value'"

log "setup.exe by hand, Enter on every page, makes it the screensaver"
wine "$SETUP" >>"$WORK/wine.log" 2>&1 &
setup_pid=$!
end_at_exit "$setup_pid"
# Enter presses each page's default button (I Agree, Next, Install, Finish): pressed
# until the installer ends, a page at a time (its title ends with a space).
for ((round = 0; round < 40; round++)); do
    running "$setup_pid" || break
    window=$(find_windows --name '^Corvane Vuzi Setup' | head -1)
    if [[ -n "$window" ]]; then
        xdotool windowactivate --sync "$window" >/dev/null 2>&1
        xdotool key Return
    fi
    wait_for 3 not_running "$setup_pid"
done
running "$setup_pid" && fault "the installer did not finish with Enter pressed on every page"
timeout 120 wineserver -w
expect_installed "setup.exe by hand"
[[ $(screensaver_file) == "$program" ]] ||
    fault "by hand it did not become the screensaver: '$(registry_value "$DESKTOP_KEY" SCRNSAVE.EXE)'"
uninstall
expect_removed "uninstall.exe /S after installing by hand"

finish
