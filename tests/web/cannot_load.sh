#!/usr/bin/env bash
# Where the page's program cannot load, the message says why: a page opened from a file, or
# a host whose Content-Security-Policy forbids WebAssembly. Under the policy the README names
# (with the rest of the page's own files held to 'self') the page draws corvane-sim's still.
set -u
source "$(dirname "$0")/lib.sh"
web_init "$@"

file_says="the page was opened from a file"
policy_says="the site's Content-Security-Policy does not allow WebAssembly. The page needs script-src 'self' 'wasm-unsafe-eval'."

# where the page comes from  |  what the message must say
cases=("file://$PAGE_DIR/index.html|$file_says")
for policy in "script-src 'self'" "default-src 'self'" "script-src 'self' 'unsafe-inline'"; do
    serve_with_policy "$policy"
    cases+=("$POLICY_URL|$policy_says")
done

urls=()
for c in "${cases[@]}"; do urls+=("${c%%|*}"); done
page_driver message "${urls[@]}" >"$WORK/results" || fault "page_driver message failed"
i=0
while IFS=$'\t' read -r state shown text; do
    c=${cases[i]}
    [[ "$state" == message && "$shown" == shown ]] || fault "${c%%|*}: state $state, message $shown"
    [[ "$text" == *"${c#*|}"* ]] || fault "${c%%|*}: the message says '$text'"
    [[ "${c%%|*}" == file:* || "$text" != *"$file_says"* ]] ||
        fault "${c%%|*}: a served page says it was opened from a file: '$text'"
    i=$((i + 1))
done <"$WORK/results"
((i == ${#cases[@]})) || fault "$i of ${#cases[@]} addresses answered"

# The recommended policy, alone and with everything else the page loads held to its own site.
query="style=webs&scheme=starburst&seed=21&frames=8000"
corvane_sim render --style webs --scheme starburst --seed 21 --frames 8000 --size 640x480 \
    -o "$WORK/policy.sim.png" || fault "corvane-sim"
: >"$WORK/cases"
n=0
for policy in "script-src 'self' 'wasm-unsafe-eval'" \
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"; do
    serve_with_policy "$policy"
    echo "640x480 1 $POLICY_URL?$query $WORK/policy-$n.page.png" >>"$WORK/cases"
    n=$((n + 1))
done
page_driver stills "$WORK/cases" >"$WORK/stills" || fault "page_driver stills failed"
checked=0
while read -r verdict picture rest; do
    if [[ "$verdict" != ok ]]; then
        fault "$picture: $rest"
        continue
    fi
    d=$(differing "$picture" "$WORK/policy.sim.png")
    [[ "$d" == 0 ]] || fault "$picture: $d pixels differ from corvane-sim's"
    checked=$((checked + 1))
done <"$WORK/stills"
((checked == n)) || fault "$checked of $n pages under the recommended policy drew their still"

finish
