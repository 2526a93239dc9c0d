#!/usr/bin/env bash
# The page for wallpaper hosts (the web preset's build/web/wallpaper): one index.html that
# opens from a file:// address and draws corvane-sim's still; the hosts' listeners, called
# as Wallpaper Engine and Lively call them, change the settings as the panel does (the
# address says them, the picture starts over; a call before the program runs sets the
# first picture), pause and resume the frames, and cap the
# presents at the host's frame limit; the hosts' files are valid, and every choice they
# offer is one the page takes, in the panel's order.
set -u
source "$(dirname "$0")/lib.sh"
WALLPAPER_DIR=${CORVANE_WALLPAPER:-$REPO_ROOT/build/web/wallpaper}
web_init "$@"
[[ -f "$WALLPAPER_DIR/index.html" ]] ||
    skip "no wallpaper page in $WALLPAPER_DIR (cmake --build --preset web)"
WALLPAPER_URL="file://$WALLPAPER_DIR/index.html"

# --- One file: nothing beside it is loaded.
if grep -Eq '<script src=|<link |corvane\.wasm"' "$WALLPAPER_DIR/index.html"; then
    fault "the wallpaper page loads files beside it: $(grep -E '<script src=|<link ' "$WALLPAPER_DIR/index.html")"
fi

# --- Its still from a file:// address is corvane-sim's.
# window  pixel ratio  style  scheme  seed  frames
stills=(
    "640x480 1 webs       starburst       42   30000"
    "333x217 1 boxes      black-and-white 8    40000"
    "400x300 2 crosshatch greens          1234 20000"
)
: >"$WORK/cases"
for c in "${stills[@]}"; do
    read -r size ratio style scheme seed frames <<<"$c"
    name="$style-$scheme-$size-x$ratio"
    echo "$size $ratio $WALLPAPER_URL?style=$style&scheme=$scheme&seed=$seed&frames=$frames $WORK/$name.page.png" \
        >>"$WORK/cases"
    corvane_sim render --style "$style" --scheme "$scheme" --seed "$seed" --frames "$frames" \
        --size "$((${size%x*} * ratio))x$((${size#*x} * ratio))" -o "$WORK/$name.sim.png" ||
        fault "$name: corvane-sim"
done
page_driver stills "$WORK/cases" >"$WORK/stills" || fault "page_driver stills failed"
checked=0
while read -r verdict picture rest; do
    name=$(basename "$picture" .page.png)
    [[ "$verdict" == ok ]] || { fault "$name from a file: $rest"; continue; }
    n=$(differing "$picture" "$WORK/$name.sim.png")
    [[ "$n" == 0 ]] || fault "$name from a file: $n pixels differ from corvane-sim's"
    checked=$((checked + 1))
done <"$WORK/stills"
((checked == ${#stills[@]})) || fault "$checked of ${#stills[@]} stills from a file checked"

# --- The listeners as the hosts call them: the address after each call, and whether the
# picture started over. A value the page does not take, or a name it does not know,
# changes nothing.
WE=window.wallpaperPropertyListener
calls=(
    "$WE.applyUserProperties({style: {value: 'webs'}, scheme: {value: 'starburst'}, density: {value: 20}, speed: {value: '2000'}, autochange: {value: true}, snowflakes: {value: true}, trees: {value: false}})
     ?seed=7&style=webs&scheme=starburst&density=20&speed=2000&auto-change=1&snowflakes=1 restarted"
    "livelyPropertyListener('style', 2)
     ?seed=7&style=crosshatch&scheme=starburst&density=20&speed=2000&auto-change=1&snowflakes=1 restarted"
    "livelyPropertyListener('scheme', 9)
     ?seed=7&style=crosshatch&scheme=greens&density=20&speed=2000&auto-change=1&snowflakes=1 restarted"
    "livelyPropertyListener('density', 75.4)
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=2000&auto-change=1&snowflakes=1 restarted"
    "livelyPropertyListener('speed', 13)
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&auto-change=1&snowflakes=1 restarted"
    "livelyPropertyListener('autochange', false)
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1 restarted"
    "livelyPropertyListener('trees', true)
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1&trees=1 restarted"
    "livelyPropertyListener('seed', 3)
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1&trees=1 went-on"
    "livelyPropertyListener('scheme', 10)
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1&trees=1 went-on"
    "livelyPropertyListener('style', 'ellipses')
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1&trees=1 went-on"
    "livelyPropertyListener('trees', 'yes')
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1&trees=1 went-on"
    "$WE.applyUserProperties({density: {value: 101}, speed: {value: '999'}, frames: {value: 5}, style: 'webs'})
     ?seed=7&style=crosshatch&scheme=greens&density=75&speed=unlimited&snowflakes=1&trees=1 went-on"
    "$WE.applyUserProperties({scheme: {value: 'web-safe'}, snowflakes: {value: false}})
     ?seed=7&style=crosshatch&scheme=web-safe&density=75&speed=unlimited&trees=1 restarted"
)
: >"$WORK/calls"
: >"$WORK/calls.expected"
for c in "${calls[@]}"; do
    call=${c%%$'\n'*}
    read -r query outcome <<<"${c#*$'\n'}"
    echo "$call" >>"$WORK/calls"
    printf '%s\t%s\t%s\n' "$query" "$outcome" "$call" >>"$WORK/calls.expected"
done
page_driver host_calls "$WALLPAPER_URL?seed=7" "$WORK/calls" >"$WORK/calls.got" ||
    fault "page_driver host_calls failed"
diff "$WORK/calls.expected" "$WORK/calls.got" >&2 || fault "the hosts' calls: the address or the restart differ (above)"

# --- A host's first call comes as the page loads, before the program runs: the first
# picture already has its settings.
page_driver host_first "$WALLPAPER_URL?seed=11&frames=20000" \
    "$WE.applyUserProperties({style: {value: 'boxes'}, scheme: {value: 'underwater'}, density: {value: 30}})" \
    "$WORK/first.page.png" >"$WORK/first" || fault "page_driver host_first failed"
grep -qx 'still ?seed=11&frames=20000&style=boxes&scheme=underwater&density=30' "$WORK/first" ||
    fault "a call as the page loads: $(cat "$WORK/first")"
corvane_sim render --style boxes --scheme underwater --density 30 --seed 11 --frames 20000 \
    --size 640x480 -o "$WORK/first.sim.png" || fault "corvane-sim for the first call"
n=$(differing "$WORK/first.page.png" "$WORK/first.sim.png")
[[ "$n" == 0 ]] || fault "a call as the page loads: $n pixels differ from corvane-sim's still"

# --- Paused by the host, no frames; resumed, they go on.
page_driver host_pause "$WALLPAPER_URL?style=webs" >"$WORK/pause" || fault "page_driver host_pause failed"
grep -qx 'while_paused 0' "$WORK/pause" || fault "frames while paused: $(cat "$WORK/pause")"
awk '$1 == "after_resuming" { found = 1; exit !($2 > 100) } END { exit !found }' "$WORK/pause" ||
    fault "no frames once resumed: $(cat "$WORK/pause")"

# --- The host's frame limit caps the presents, not the frames: at 5 a second, over the
# seconds measured, at most 5 per second (and one under way) while the classic pace runs
# many more frames. A busy machine can only present less. The page asks the browser for an
# animation frame only to present in it (one more may be under way at either end).
page_driver host_frame_limit "$WALLPAPER_URL?style=webs" 5 >"$WORK/limit" ||
    fault "page_driver host_frame_limit failed"
read -r _ presents _ animation_frames _ frames _ seconds <"$WORK/limit"
at_least "$(awk -v s="$seconds" 'BEGIN { print 5 * s + 1 }')" "${presents:-9999}" ||
    fault "the frame limit of 5: $(cat "$WORK/limit")"
at_least "${frames:-0}" "$((presents * 10))" || fault "the frames slowed under the limit: $(cat "$WORK/limit")"
at_least "$((presents + 2))" "${animation_frames:-9999}" ||
    fault "animation frames without a present: $(cat "$WORK/limit")"

# --- The hosts' files: valid JSON of the kinds the hosts read, and every choice they offer
# taken by the page. Each choice is sent as its host sends it (Wallpaper Engine the value,
# Lively the index) and must set the address to the same value.
page_driver host_choices "$WALLPAPER_URL" >"$WORK/choices.json" || fault "page_driver host_choices failed"
python3 - "$WALLPAPER_DIR" "$WORK/choices.json" "$WORK/offered" >"$WORK/files.faults" <<'PY' ||
import json, sys
folder, choices_file, calls_file = sys.argv[1:]
panel = json.load(open(choices_file))
faults = []
def read(name):
    with open(f"{folder}/{name}", encoding="utf-8") as f:
        return json.load(f)
project, info, lively = read("project.json"), read("LivelyInfo.json"), read("LivelyProperties.json")
if project.get("type") != "web" or project.get("file") != "index.html" or not project.get("title"):
    faults.append(f"project.json: not a web wallpaper of index.html with a title: {project}")
if info.get("Type") != 1 or info.get("FileName") != "index.html" or not all(
        info.get(k) for k in ("Title", "Desc", "Author", "License")):
    faults.append(f"LivelyInfo.json: {info}")
we = project["general"]["properties"]
names = ["style", "scheme", "density", "speed", "autochange", "snowflakes", "trees"]
if sorted(we) != sorted(names) or sorted(lively) != sorted(names):
    faults.append(f"the properties: {sorted(we)} and {sorted(lively)}, not {names}")
lists = {
    "style": [(s["caption"].strip(), s["name"]) for s in panel["styles"]],
    "scheme": [(s["caption"].strip(), s["name"]) for s in panel["schemes"]],
    "speed": [(s["caption"], "unlimited" if s["speed"] == 0 else str(s["speed"])) for s in panel["speeds"]],
}
kinds = {"combo": "dropdown", "slider": "slider", "bool": "checkbox"}
calls = []
for name in names:
    w, l = we.get(name, {}), lively.get(name, {})
    if kinds.get(w.get("type")) != l.get("type"):
        faults.append(f"{name}: {w.get('type')} for Wallpaper Engine, {l.get('type')} for Lively")
        continue
    if name in lists:
        offered = [(o["label"], o["value"]) for o in w["options"]]
        if offered != lists[name] or l["items"] != [c for c, _ in lists[name]]:
            faults.append(f"{name}: {offered} and {l['items']}, the panel {lists[name]}")
        for index, (_, value) in enumerate(offered):
            calls.append((f"window.wallpaperPropertyListener.applyUserProperties({{{name}: {{value: {json.dumps(value)}}}}})", name, value))
            calls.append((f"livelyPropertyListener({json.dumps(name)}, {index})", name, value))
    elif w["type"] == "slider":
        if (w["min"], w["max"], l["min"], l["max"]) != (0, 100, 0, 100):
            faults.append(f"{name}: not from 0 to 100")
        for value in (w["min"], w["max"], w["value"]):
            calls.append((f"livelyPropertyListener({json.dumps(name)}, {value})", name, str(value)))
    else:
        parameter = "auto-change" if name == "autochange" else name
        calls.append((f"livelyPropertyListener({json.dumps(name)}, true)", parameter, "1"))
        calls.append((f"window.wallpaperPropertyListener.applyUserProperties({{{name}: {{value: false}}}})", parameter, None))
with open(calls_file, "w") as out:
    for call, parameter, value in calls:
        out.write(f"{call}\t{parameter}\t{value}\n")
print("\n".join(faults))
sys.exit(1 if faults else 0)
PY
    fault "the hosts' files: $(cat "$WORK/files.faults")"
cut -f1 "$WORK/offered" >"$WORK/offered.calls"
page_driver host_calls "$WALLPAPER_URL?seed=3" "$WORK/offered.calls" >"$WORK/offered.got" ||
    fault "page_driver host_calls on the offered choices failed"
offered=$(wc -l <"$WORK/offered")
paste "$WORK/offered" "$WORK/offered.got" | python3 -c '
import sys, urllib.parse
bad = 0
for line in sys.stdin:
    call, parameter, value, search = line.rstrip("\n").split("\t")[:4]
    got = urllib.parse.parse_qs(search.lstrip("?"), keep_blank_values=True).get(parameter, [None])[0]
    if got != (None if value == "None" else value):
        print(f"{call}: {parameter} is {got}, not {value}")
        bad += 1
sys.exit(1 if bad else 0)' >&2 || fault "choices the hosts' files offer that the page does not take (above)"
[[ "$(wc -l <"$WORK/offered.got")" == "$offered" ]] || fault "$(wc -l <"$WORK/offered.got") of $offered offered choices tried"
log "$checked stills from a file, ${#calls[@]} host calls, $offered offered choices"

finish
