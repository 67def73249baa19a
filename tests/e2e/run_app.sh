#!/usr/bin/env bash
# Starts the built application as a user would, with its launcher log directory set, captures the
# screen once the main window is shown, and waits for the application to quit by itself.
#   run_app.sh <Kestavo.app> <output directory> [application arguments...]
# Writes <output>/logs/{stdout,stderr}.log, <output>/screenshot.png and <output>/status, and exits
# with the application's status. Without DISPLAY it starts Xvfb for the run.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: run_app.sh <Kestavo.app> <output directory> [arguments...]" >&2
  exit 2
fi
app=$1
out=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/lib/xvfb.sh"
ensure_display

rm -rf "$out"
mkdir -p "$out"
logs=$out/logs
KESTAVO_LAUNCHER_LOG_DIR=$logs "$app/Contents/MacOS/Kestavo" "$@" &
pid=$!

# The window is drawn once the launch is complete; give it a moment to reach the screen.
for _ in $(seq 1 300); do
  grep -q '^Kestavo: main window shown$' "$logs/stdout.log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  sleep 1
  import -window root "$out/screenshot.png" || echo "run_app.sh: the screen could not be captured" >&2
fi

# The application quits by itself (--quit-after); one that hangs is stopped and fails.
status=0
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "run_app.sh: the application did not quit; stopping it" >&2
  kill "$pid" 2>/dev/null || true
fi
wait "$pid" || status=$?
echo "$status" >"$out/status"
exit "$status"
