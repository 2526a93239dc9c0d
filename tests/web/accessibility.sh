#!/usr/bin/env bash
# Lighthouse finds nothing to fault in the page's accessibility (a score of 1) as it loads,
# with the information overlay (F1) open and with the settings panel (Space) open, in the
# holiday season (the overlay and the panel in its edition) and out of it. The page is served
# with the policy a host would send.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"
require_npm puppeteer-core lighthouse
serve_with_policy "script-src 'self' 'wasm-unsafe-eval'"

for c in "2025-12-10 season" "2025-06-15 no-season"; do
    read -r today season <<<"$c"
    lighthouse "$POLICY_URL?style=webs&scheme=greens" "$today" >"$WORK/$today" 2>"$WORK/$today.log" ||
        { fault "$today: lighthouse failed: $(tail -n 5 "$WORK/$today.log")"; continue; }
    expected="load 1 -
about 1 $season
properties 1 -"
    [[ "$(cat "$WORK/$today")" == "$expected" ]] ||
        fault "$today: the accessibility scores and the audits that failed: $(cat "$WORK/$today")"
done

finish
