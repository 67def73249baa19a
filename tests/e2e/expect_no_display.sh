#!/usr/bin/env bash
# Without a display the application says so in one line of its own, naming DISPLAY and what to
# do, and ends with status 1: no DISPLAY at all, and a DISPLAY no X server answers on.
#   expect_no_display.sh <Kestavo.app>
set -uo pipefail
app=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
for display in "" ":4093"; do
  rm -rf "$out/logs"
  status=0
  if [ -z "$display" ]; then
    env -u DISPLAY KESTAVO_LAUNCHER_LOG_DIR="$out/logs" timeout 60 "$app/Contents/MacOS/Kestavo" || status=$?
  else
    DISPLAY=$display KESTAVO_LAUNCHER_LOG_DIR="$out/logs" timeout 60 "$app/Contents/MacOS/Kestavo" || status=$?
  fi
  what="DISPLAY='$display'"
  [ "$status" -eq 1 ] || { echo "FAIL: $what: status $status, expected 1" >&2; failed=1; }
  errors=$(grep -c . "$out/logs/stderr.log")
  [ "$errors" -eq 1 ] || { echo "FAIL: $what: $errors lines on standard error, expected one" >&2; failed=1; }
  grep -q -E '^Kestavo: error: no display: .*DISPLAY.*(set DISPLAY|Xvfb)' "$out/logs/stderr.log" ||
    { echo "FAIL: $what: no message naming DISPLAY and what to do" >&2; failed=1; }
  if grep -q -E 'Uncaught exception|NSWindowServerCommunicationException|AppDelegate: ' "$out/logs/stderr.log" "$out/logs/stdout.log"; then
    echo "FAIL: $what: the toolkit was started without a display" >&2
    failed=1
  fi
  [ "$failed" -eq 0 ] || { echo "--- stdout"; cat "$out/logs/stdout.log"; echo "--- stderr"; cat "$out/logs/stderr.log"; } >&2
done
exit "$failed"
