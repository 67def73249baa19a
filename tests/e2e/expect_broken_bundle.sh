#!/usr/bin/env bash
# Runs a copy of the application bundle with one resource removed: the application must say
# why it cannot open its window and exit with status 1, not run on without it.
#   expect_broken_bundle.sh <Kestavo.app> <resource to remove> <expected text on standard error>
# In the expected text, @APP@ stands for the copy's path.
set -uo pipefail
if [ $# -ne 3 ]; then
  echo "usage: expect_broken_bundle.sh <Kestavo.app> <resource> <expected text>" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/lib/xvfb.sh"
ensure_display || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"; kill "${KESTAVO_XVFB_PID:-}" 2>/dev/null || true' EXIT
cp -a "$1" "$work/Kestavo.app"
expected=${3//@APP@/$work/Kestavo.app}
rm -rf "$work/Kestavo.app/Contents/Resources/$2"
status=0
# --quit-after: should the application wrongly run on, it still ends, with status 0.
KESTAVO_LAUNCHER_LOG_DIR="$work/logs" timeout 60 "$work/Kestavo.app/Contents/MacOS/Kestavo" --quit-after 2 || status=$?
failed=0
[ "$status" -eq 1 ] || { echo "FAIL: status $status, expected 1" >&2; failed=1; }
grep -q -F -- "$expected" "$work/logs/stderr.log" || { echo "FAIL: standard error does not say '$expected'" >&2; failed=1; }
[ "$failed" -eq 0 ] || { echo "--- stdout"; cat "$work/logs/stdout.log"; echo "--- stderr"; cat "$work/logs/stderr.log"; } >&2
exit "$failed"
