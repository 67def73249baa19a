#!/usr/bin/env bash
# With a display, a bundle without its entry assembly shows a modal alert, has already logged the
# text, waits for the alert's button, and exits with status 1 once it is pressed.
# usage: missing_entry_alert_test.sh <Probe.app>       (exit 77: skipped, no display)
set -u
if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: DISPLAY is not set"
  exit 77
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- launcher's standard error:"
  cat "$work/err"
  exit 1
}

cp -a "$1" "$work/Probe.app"
rm "$work/Probe.app/Contents/MonoBundle/StartupProbe.exe"
"$work/Probe.app/Contents/MacOS/Kestavo" >"$work/out" 2>"$work/err" &
pid=$!

window=
for _ in $(seq 1 150); do
  window=$(xdotool search --pid "$pid" --name '^Alert$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the launcher ended without showing an alert"
  sleep 0.2
done
[ -n "$window" ] || fail "no alert window appeared"

grep -qF "Could not find the executable 'StartupProbe.exe'" "$work/err" || fail "the text was not logged before the alert"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the launcher did not wait for the alert's button"

# Press the alert's only button, at the bottom right. Keyboard focus is unreliable without a window
# manager, and the toolkit needs the press and release apart to see a click.
for _ in $(seq 1 20); do
  eval "$(xdotool getwindowgeometry --shell "$window")" || break
  xdotool mousemove --window "$window" $((WIDTH - 54)) $((HEIGHT - 22))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.2
  done
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the launcher did not end after its alert's button was pressed"
fi
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
echo "PASS"
