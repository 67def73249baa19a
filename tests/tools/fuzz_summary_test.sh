#!/usr/bin/env bash
# tools/fuzz under a build root of its own: its tree goes there, it prints one line for the target
# and keeps libFuzzer's progress in the target's log.
#   fuzz_summary_test.sh <source tree> <scratch dir>
set -euo pipefail
source_tree=$1
root=$2/root
rm -rf "$root"
trap 'rm -rf "$root"' EXIT
status=0
output=$(KESTAVO_BUILD_ROOT=$root KESTAVO_FUZZ_SECONDS=1 KESTAVO_JOBS=2 "$source_tree/tools/fuzz" env_options 2>&1) ||
  status=$?
echo "$output" | sed 's/^/  | /'
log=$root/build-fuzz/logs/env_options.log
failed=0
[ "$status" -eq 0 ] || { echo "FAIL: tools/fuzz exited with $status" >&2; failed=1; }
[ "$(wc -l <<<"$output")" -eq 1 ] || { echo "FAIL: more than one line of output" >&2; failed=1; }
grep -qE "^fuzz env_options: [0-9]+ inputs in 1s, cov: [0-9]+ ft: [0-9]+, no failure \(log $log\)$" <<<"$output" ||
  { echo "FAIL: not the summary line" >&2; failed=1; }
grep -q 'DONE' "$log" 2>/dev/null || { echo "FAIL: libFuzzer's progress is not in $log" >&2; failed=1; }
exit "$failed"
