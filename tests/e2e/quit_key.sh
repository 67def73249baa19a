#!/usr/bin/env bash
# The main menu's Quit key (GNUstep's Command key, Alt, with q) ends the application normally:
# applicationWillTerminate: reaches managed code and the status is 0. With "closed", the main
# window is first closed through the menu's Close Window key (Alt-w): the menu stays, and Quit
# still works with no window open.
#   quit_key.sh <Kestavo.app> open|closed
set -uo pipefail
if [ $# -ne 2 ] || { [ "$2" != open ] && [ "$2" != closed ]; }; then
  echo "usage: quit_key.sh <Kestavo.app> open|closed" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/lib/xvfb.sh"
source "$here/test_bundle.sh"
ensure_display || exit 1
app=$1
out=$(mktemp -d)
trap 'rm -rf "$out"; kill "${KESTAVO_XVFB_PID:-}" 2>/dev/null || true' EXIT
logs=$out/logs

# The application's top-level windows: "<id> <width> <x>+<y>" for each named Kestavo.
windows() {
  xwininfo -root -tree | awk '/\("Kestavo" "GNUstep"\)/ && /"Kestavo":/ {
    split($NF, at, "+"); split($(NF - 1), size, "x"); print $1, size[1], at[2] "+" at[3] }'
}
main_window() { windows | awk '$2 > 500 { print $1; exit }'; }
menu_window() { windows | awk '$3 == "0+0" && $2 > 20 { print $1; exit }'; }
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

KESTAVO_LAUNCHER_LOG_DIR=$logs "$app/Contents/MacOS/Kestavo" &
pid=$!
wait_for_line "$logs/stdout.log" '^Kestavo: main window shown$' 60 "$pid" || fail "the main window was not shown"
sleep 1
window=$(main_window)
menu=$(menu_window)
[ -n "$window" ] || fail "no main window on the display"
[ -n "$menu" ] && mapped "$menu" || fail "no main menu on the display at launch"

if [ "$failed" -eq 0 ]; then
  xdotool mousemove 10 500
  xdotool windowfocus "$window"
  if [ "$2" = closed ]; then
    xdotool key alt+w
    for _ in $(seq 1 50); do mapped "$window" || break; sleep 0.1; done
    mapped "$window" && fail "Alt-w did not close the main window"
    kill -0 "$pid" 2>/dev/null || fail "closing the main window ended the application"
    menu=$(menu_window)
    [ -n "$menu" ] && mapped "$menu" || fail "the main menu is gone once the main window is closed"
    [ -n "$menu" ] && xdotool windowfocus "$menu"
  fi
  sleep 0.3
  xdotool key alt+q
fi

status=0
wait_for_exit "$pid" 30 || status=$?
[ "$status" -eq 0 ] || fail "status $status after the Quit key, expected 0 (124: it did not end)"
grep -q -E "^AppDelegate: applicationWillTerminate: \(main window $2\)\$" "$logs/stdout.log" ||
  fail "applicationWillTerminate: did not reach managed code with the main window $2"
[ "$failed" -eq 0 ] || { echo "--- stdout"; cat "$logs/stdout.log"; echo "--- stderr"; cat "$logs/stderr.log"; } >&2
exit "$failed"
