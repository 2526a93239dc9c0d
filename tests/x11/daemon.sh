#!/usr/bin/env bash
# Under the real XScreenSaver daemon: activation starts corvane in the daemon's window,
# the screen shows a growing, four-fold symmetric pattern, and -deactivate ends the hack
# with status 0; corvane keeps the priority the daemon gave it. The
# daemon runs as an ordinary user (it launches no hacks as root), with a ~/.xscreensaver
# of its own naming the hack with the quoted name that the README gives it.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"
CHECK="$(dirname "$0")/../e2e/image_check.py"
USER_ID=65534

require_tools xscreensaver xscreensaver-command setpriv python3

# Everything the daemon's user must read lives in the work folder.
mkdir -p "$WORK/bin" "$WORK/home"
cp "$CORVANE" "$WORK/bin/corvane"
# The hack's exit status, which the daemon keeps to itself, goes to a file.
cat >"$WORK/bin/record-status" <<SH
#!/bin/sh
"\$@" &
child=\$!
trap 'kill -TERM \$child' TERM INT
wait \$child
status=\$?
kill -0 \$child 2>/dev/null && { wait \$child; status=\$?; }
echo \$status >"$WORK/home/status"
SH
chmod 755 "$WORK/bin/record-status"
cat >"$WORK/home/.xscreensaver" <<CONF
mode:		one
selected:	0
timeout:	1:00:00
cycle:		0:00:00
lock:		False
splash:		False
fade:		False
unfade:		False
programs:	"Corvane Vuzi"	$WORK/bin/record-status $WORK/bin/corvane --style lines --max-fps 4000	\n\\

CONF
# As root, the daemon runs as the unprivileged user; anyone else runs it as themselves.
as_user=()
if (($(id -u) == 0)); then
    chown -R "$USER_ID:$USER_ID" "$WORK/home"
    as_user=(setpriv "--reuid=$USER_ID" "--regid=$USER_ID" --clear-groups)
fi

start_xvfb 640x480
"${as_user[@]}" env HOME="$WORK/home" DISPLAY="$DISPLAY" xscreensaver -no-splash -verbose \
    >"$WORK/daemon.log" 2>&1 &
DAEMON_PID=$!
end_at_exit "$DAEMON_PID"
daemon_answers() { xscreensaver-command -time >/dev/null 2>&1; }
wait_for 30 daemon_answers || fail "the daemon does not answer: $(tail -5 "$WORK/daemon.log")"

hack_pid() { pgrep -f "^$WORK/bin/corvane " | head -1; }
hack_running() { [[ -n "$(hack_pid)" ]]; }
hack_gone() { ! hack_running; }

xscreensaver-command -select 1 >/dev/null || fault "-select 1 refused"
wait_for 10 hack_running || fail "the daemon did not start corvane: $(tail -5 "$WORK/daemon.log")"
window=$(tr '\0' '\n' <"/proc/$(hack_pid)/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[[ -n "$window" ]] || fault "corvane runs without XSCREENSAVER_WINDOW"
grep -q "on window $window" "$WORK/daemon.log" || fault "corvane is not on the daemon's window $window"

# lit_share FILE: the share of lit pixels, in parts per million.
lit_share() { python3 "$CHECK" lit "$1" | awk '{printf "%d", $1 * 1000000}'; }
FIRST=0
pattern_started() {
    screenshot "$WORK/first.png"
    FIRST=$(lit_share "$WORK/first.png")
    ((FIRST > 500))
}
pattern_grown() {
    screenshot "$WORK/later.png"
    (($(lit_share "$WORK/later.png") > FIRST * 3 / 2))
}
if wait_for 120 pattern_started; then
    wait_for 120 pattern_grown || fault "the pattern does not grow (from $FIRST ppm)"
    read -r across_vertical across_horizontal <<<"$(python3 "$CHECK" symmetry "$WORK/later.png")"
    awk -v v="$across_vertical" -v h="$across_horizontal" 'BEGIN { exit !(v > 0.95 && h > 0.95) }' ||
        fault "the pattern is not four-fold symmetric ($across_vertical, $across_horizontal)"
else
    fault "nothing drawn on the screen"
fi

# The daemon starts hacks at its nice: setting (10 by default), which corvane keeps.
niceness=$(ps -o ni= -p "$(hack_pid)" | tr -d ' ')
[[ "$niceness" == 10 ]] || fail "corvane runs at nice $niceness, not the daemon's 10"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }
asked=$(milliseconds)
xscreensaver-command -deactivate >/dev/null || fault "-deactivate refused"
if wait_for "$ENDING_TIME" hack_gone; then
    log "corvane ended $(($(milliseconds) - asked)) ms after -deactivate"
else
    fault "corvane still runs $ENDING_TIME s after -deactivate"
fi
wait_for 5 test -s "$WORK/home/status" || fault "no exit status recorded"
[[ "$(cat "$WORK/home/status" 2>/dev/null)" == 0 ]] ||
    fault "corvane ended with status $(cat "$WORK/home/status" 2>/dev/null)"

xscreensaver-command -exit >/dev/null || fault "-exit refused"
ended_with "$DAEMON_PID" 0 "the daemon"

finish
