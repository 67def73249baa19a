#!/usr/bin/env bash
# The toolkit's own arguments reach it: "-GSX11HandlesWindowDecorations YES" makes GNUstep leave
# the title bar to a window manager, and without one (Xvfb) it says it cannot find the offsets;
# "--GNU-Debug=dflt" and "--quit-after=N" are understood alongside.
#   toolkit_arguments.sh <Kestavo.app>
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/lib/xvfb.sh"
ensure_display || exit 1
app=$1
out=$(mktemp -d)
trap 'rm -rf "$out"; kill "${KESTAVO_XVFB_PID:-}" 2>/dev/null || true' EXIT
status=0
KESTAVO_LAUNCHER_LOG_DIR="$out/logs" timeout 60 "$app/Contents/MacOS/Kestavo" \
  -GSX11HandlesWindowDecorations YES --GNU-Debug=dflt --quit-after=1 || status=$?
failed=0
[ "$status" -eq 0 ] || { echo "FAIL: status $status, expected 0" >&2; failed=1; }
grep -q -F 'Kestavo: toolkit arguments: -GSX11HandlesWindowDecorations YES --GNU-Debug=dflt' "$out/logs/stdout.log" ||
  { echo "FAIL: the toolkit arguments were not kept for the toolkit" >&2; failed=1; }
grep -q -F 'Failed to determine offsets' "$out/logs/stderr.log" ||
  { echo "FAIL: the toolkit did not act on -GSX11HandlesWindowDecorations YES" >&2; failed=1; }
grep -q -E '^AppDelegate: applicationWillTerminate:' "$out/logs/stdout.log" ||
  { echo "FAIL: --quit-after=1 did not end the application normally" >&2; failed=1; }
[ "$failed" -eq 0 ] || { echo "--- stdout"; cat "$out/logs/stdout.log"; echo "--- stderr"; cat "$out/logs/stderr.log"; } >&2
exit "$failed"
