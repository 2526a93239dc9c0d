#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its checked-in seeds and prints one line of
# figures: executions, their rate and the coverage reached. New inputs go to a scratch
# corpus in WORK (libFuzzer adds to its first corpus folder), findings beside it; any
# finding fails the run. The line is also left in WORK/summary for the CI log.
# Usage: run_fuzz_target.sh TARGET SECONDS SEEDS WORK [libFuzzer option...]
set -u
target=$1 seconds=$2 seeds=$3 work=$4
shift 4
name=$(basename "$target")
mkdir -p "$work/corpus"
rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$work/summary"

started=$SECONDS
"$target" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 -artifact_prefix="$work/" \
    "$@" "$work/corpus" "$seeds" >"$work/log" 2>&1
status=$?
elapsed=$((SECONDS - started))

figure() { sed -n "s/$1/\\1/p" "$work/log" | tail -n 1; }
runs=$(figure '^stat::number_of_executed_units: *\([0-9]*\).*')
rate=$(figure '^stat::average_exec_per_sec: *\([0-9]*\).*')
edges=$(figure '.*DONE .*cov: \([0-9]*\).*')
features=$(figure '.*DONE .*ft: \([0-9]*\).*')
counters=$(figure '.*Loaded 1 modules *(\([0-9]*\) inline 8-bit counters).*')
findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)

line="$name: ${runs:-0} executions in ${elapsed} s (${rate:-0}/s), coverage ${edges:-?} of"
line+=" ${counters:-?} edges, ${features:-?} features, $findings findings"
echo "$line" | tee "$work/summary"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    tail -n 40 "$work/log"
    exit 1
fi
