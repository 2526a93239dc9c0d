#!/usr/bin/env bash
# Under xsecurelock with its saver_xscreensaver, as the README tells users to set it up:
# the locker starts corvane from the programs: line of ~/.xscreensaver, found in the
# folder that XSECURELOCK_XSCREENSAVER_PATH names, in its full-screen saver window, at
# nice 10 where the locker left its own 0; the screen then shows exactly corvane-sim's
# picture. The locker runs as an ordinary user.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"
USER_ID=65534
SAVER=/usr/libexec/xsecurelock/saver_xscreensaver

for tool in xsecurelock xrdb setpriv; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
[[ -x "$SAVER" ]] || { echo "SKIP: $SAVER is missing"; exit 77; }

SIZE=640x480
picture=(--style crosshatch --scheme underwater --seed 777 --frames 30000)
"$SIM" render "${picture[@]}" --size "$SIZE" -o "$WORK/sim.png" || fail "corvane-sim"

# The hack's folder and home of the locker's user, readable by it.
mkdir -p "$WORK/hacks" "$WORK/home"
cp "$CORVANE" "$WORK/hacks/corvane"
cat >"$WORK/home/.xscreensaver" <<CONF
mode:		one
selected:	0
programs:	"Corvane Vuzi"	corvane ${picture[*]}	\n\\

CONF
as_user=()
if (($(id -u) == 0)); then
    chown -R "$USER_ID:$USER_ID" "$WORK/home"
    as_user=(setpriv --reuid="$USER_ID" --regid="$USER_ID" --clear-groups)
fi

start_xvfb "$SIZE"
"${as_user[@]}" env HOME="$WORK/home" DISPLAY="$DISPLAY" XSECURELOCK_SAVER=saver_xscreensaver \
    XSECURELOCK_XSCREENSAVER_PATH="$WORK/hacks" XSECURELOCK_NO_COMPOSITE=1 \
    xsecurelock >"$WORK/xsecurelock.log" 2>&1 &
LOCKER_PID=$!
end_at_exit "$LOCKER_PID"

hack_pid() { pgrep -f "^$WORK/hacks/corvane " | head -1; }
hack_running() { [[ -n "$(hack_pid)" ]]; }
if ! wait_for 30 hack_running; then
    fail "xsecurelock did not start corvane: $(tail -5 "$WORK/xsecurelock.log")"
fi
end_at_exit "$(hack_pid)"
window=$(tr '\0' '\n' <"/proc/$(hack_pid)/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[[ -n "$window" ]] || fault "corvane runs without XSCREENSAVER_WINDOW"

# The locker starts hacks at its own priority: corvane keeps one the user chose for it,
# and takes 10, XScreenSaver's default, where it was left at the user's own 0.
niceness() { ps -o ni= -p "$1" | tr -d ' '; }
locker_niceness=$(niceness "$LOCKER_PID")
expected=$locker_niceness
((locker_niceness == 0)) && expected=10
hack_reniced() { [[ $(niceness "$(hack_pid)") == "$expected" ]]; }
wait_for "$STILL_TIME" hack_reniced ||
    fault "corvane runs at nice $(niceness "$(hack_pid)") under a locker at $locker_niceness, not $expected"

# The still is on the screen once the screenshot stops changing and has the picture.
same_as_sim() {
    screenshot "$WORK/x11.png"
    [[ $(differing "$WORK/x11.png" "$WORK/sim.png") == 0 ]]
}
if ! wait_for "$STILL_TIME" same_as_sim; then
    fault "the locked screen is not corvane-sim's picture: $(differing "$WORK/x11.png" "$WORK/sim.png") pixels differ"
fi
(($(lit "$WORK/x11.png") > 1000)) || fault "nothing drawn"

# Ending the locker (a signal: it has no other way without a password) ends the hack.
kill -TERM "$LOCKER_PID"
wait_for "$ENDING_TIME" not_running "$LOCKER_PID" || fault "xsecurelock outlives SIGTERM"
hack_gone() { ! hack_running; }
wait_for 10 hack_gone || fault "corvane outlives xsecurelock"

finish
