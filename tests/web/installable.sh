#!/usr/bin/env bash
# The page as an installable app: its manifest (valid, with the name, full screen, a relative
# start, a black background and the program's icon at 192 and 512 pixels, which exist at those
# sizes) as Chromium reads it, and a service worker that keeps the page's files (a new
# version's worker drops the old cache): once it controls the page, the server ends and the
# page, loaded again, draws corvane-sim's still.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"

manifest="$PAGE_DIR/manifest.webmanifest"
grep -qF '<link rel="manifest" href="manifest.webmanifest">' "$PAGE_DIR/index.html" ||
    fault "index.html does not link its manifest"
# Each line: an icon's file, its declared size and type; or a fault.
python3 - "$manifest" >"$WORK/icons" <<'PY' || fault "the manifest: $(cat "$WORK/icons")"
import json, sys
from urllib.parse import urlsplit
m = json.load(open(sys.argv[1], encoding="utf-8"))
wanted = {"name": "Corvane Vuzi", "display": "fullscreen"}
bad = [f"{k} is {m.get(k)!r}" for k, v in wanted.items() if m.get(k) != v]
if not m.get("short_name"):
    bad.append("no short_name")
start = urlsplit(m.get("start_url", "/"))
if start.scheme or start.netloc or start.path.startswith("/"):
    bad.append(f"start_url {m.get('start_url')!r} is not relative")
if m.get("background_color", "").lower() not in ("#000", "#000000", "black"):
    bad.append(f"background_color is {m.get('background_color')!r}")
sizes = sorted(i.get("sizes") for i in m.get("icons", []))
if sizes != ["192x192", "512x512"]:
    bad.append(f"icons of {sizes}")
if bad:
    print("; ".join(bad))
    sys.exit(1)
for icon in m["icons"]:
    print(icon["src"], icon["sizes"], icon.get("type"))
PY
while read -r src sizes type; do
    [[ "$type" == image/png ]] || fault "$src: type $type"
    [[ -f "$PAGE_DIR/$src" ]] || { fault "$src: missing"; continue; }
    actual=$("$CONVERT" "$PAGE_DIR/$src" -format '%m %wx%h' info:)
    [[ "$actual" == "PNG $sizes" ]] || fault "$src: $actual, not PNG $sizes"
done <"$WORK/icons"

page_driver app "$PAGE_URL" >"$WORK/app" || fault "page_driver app failed"
grep -qx 'controlled True' "$WORK/app" || fault "no service worker controls the page: $(cat "$WORK/app")"
grep -q '^manifest_errors 0 ' "$WORK/app" || fault "Chromium finds errors in the manifest: $(cat "$WORK/app")"
grep -qx 'manifest Corvane Vuzi | fullscreen | 192x192 512x512' "$WORK/app" ||
    fault "Chromium reads the manifest as: $(grep '^manifest ' "$WORK/app")"
grep -qx 'installability none' "$WORK/app" || fault "Chromium would not install it: $(grep '^installability' "$WORK/app")"

# A new version: its worker keeps the files afresh and drops the old version's cache, and
# only the page's own caches. On a copy of the page, whose worker gets a new version.
version=$(sed -n "s/^const CACHE = PREFIX + '\(.*\)';$/\1/p" "$PAGE_DIR/sw.js")
[[ -n "$version" ]] || fault "sw.js names no version in its cache"
cp -r "$PAGE_DIR" "$WORK/page"
PAGE_DIR="$WORK/page" serve_with_policy "script-src 'self' 'wasm-unsafe-eval'"
page_driver new_version "$POLICY_URL" "$WORK/page/sw.js" >"$WORK/version" ||
    fault "page_driver new_version failed"
expected="first another-app corvane-vuzi-$version
then another-app corvane-vuzi-$version-next"
[[ "$(cat "$WORK/version")" == "$expected" ]] || fault "a new version: $(cat "$WORK/version")"

# Offline: the server of the first visit ends; the page comes from the worker's cache.
query="style=boxes&scheme=underwater&seed=4&frames=20000"
corvane_sim render --style boxes --scheme underwater --seed 4 --frames 20000 --size 640x480 \
    -o "$WORK/offline.sim.png" || fault "corvane-sim"
page_driver offline "$PAGE_URL?$query" 640x480 "$WORK/offline.page.png" "$SERVER_PID" \
    >"$WORK/offline" || fault "page_driver offline failed"
expected="online still controlled True
server gone
offline still frames 20000"
[[ "$(cat "$WORK/offline")" == "$expected" ]] || fault "offline: $(cat "$WORK/offline")"
if [[ -f "$WORK/offline.page.png" ]]; then
    d=$(differing "$WORK/offline.page.png" "$WORK/offline.sim.png")
    [[ "$d" == 0 ]] || fault "offline: $d pixels differ from corvane-sim's"
fi

finish
