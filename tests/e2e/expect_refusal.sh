#!/usr/bin/env bash
# Runs the application with arguments it must refuse: status 2, the reason and the usage on
# standard error, and no window opened.
#   expect_refusal.sh <Kestavo.app> <expected text in the reason> [arguments...]
set -uo pipefail
app=$1
expected=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
# No display: a refused command line must end before anything needs one.
env -u DISPLAY KESTAVO_LAUNCHER_LOG_DIR="$out" "$app/Contents/MacOS/Kestavo" "$@" || status=$?
failed=0
[ "$status" -eq 2 ] || { echo "FAIL: status $status, expected 2" >&2; failed=1; }
grep -q -F -- "Kestavo: error: $expected" "$out/stderr.log" || { echo "FAIL: no reason '$expected' on standard error" >&2; failed=1; }
grep -q -F -- "usage: Kestavo" "$out/stderr.log" || { echo "FAIL: no usage on standard error" >&2; failed=1; }
if grep -q -E '^AppDelegate: ' "$out/stdout.log"; then
  echo "FAIL: the application started although its arguments were refused" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || { echo "--- stdout"; cat "$out/stdout.log"; echo "--- stderr"; cat "$out/stderr.log"; } >&2
exit "$failed"
