#!/usr/bin/env bash
# tools/run-app as a user without a display runs it: it must return the application's status soon
# after the application ends, however it ends, and leave nothing running behind it.
#   run_app_test.sh <case> <source tree> <build tree>
# Cases: quits (the application quits by itself: 0), refused (an unknown option: 2),
# crashes (the application is killed, as by a crash no handler catches: 137), interrupted (Ctrl-C
# to run-app: 130).
set -euo pipefail
case_name=$1
source_tree=$2
build_tree=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

case "$case_name" in
  quits) args=(--quit-after 1); expected=0 ;;
  refused) args=(--no-such-option); expected=2 ;;
  crashes) args=(--quit-after 60); expected=137 ;;
  interrupted) args=(--quit-after 60); expected=130 ;;
  *) echo "unknown case '$case_name'" >&2; exit 2 ;;
esac

# A process group of its own, as a terminal gives a command (job control, which also keeps
# Ctrl-C from being ignored): Ctrl-C reaches every process in it, and whatever is left in it
# afterwards was left behind by run-app.
set -m
env -u DISPLAY KESTAVO_BUILD_DIR="$build_tree" "$source_tree/tools/run-app" "${args[@]}" >"$out/output" 2>&1 &
group=$!
set +m

window_shown() {
  for _ in $(seq 1 600); do
    grep -q '^Kestavo: main window shown$' "$out/output" && return 0
    kill -0 "$group" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the main window was never shown" >&2
  return 1
}
case "$case_name" in
  crashes)
    window_shown
    app=$(pgrep -g "$group" -x Kestavo)
    kill -KILL "$app"
    ;;
  interrupted)
    window_shown
    kill -INT -- "-$group"
    ;;
esac

# run-app must end on its own; a hang (it once waited for its own Xvfb) fails here.
status=0
for _ in $(seq 1 1200); do
  kill -0 "$group" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$group" 2>/dev/null; then
  echo "FAIL: tools/run-app did not return after the application ended" >&2
  sed 's/^/  /' "$out/output" >&2
  kill -KILL -- "-$group" 2>/dev/null || true
  exit 1
fi
wait "$group" || status=$?

failed=0
echo "tools/run-app ${args[*]}: status $status"
if [ "$status" -ne "$expected" ]; then
  echo "FAIL: expected status $expected" >&2
  failed=1
fi
xvfb=$(sed -n 's/^started Xvfb (process \([0-9]*\)) on display :[0-9]*$/\1/p' "$out/output")
if [ -z "$xvfb" ]; then
  echo "FAIL: run-app did not start an Xvfb of its own" >&2
  failed=1
elif kill -0 "$xvfb" 2>/dev/null; then
  echo "FAIL: its Xvfb (process $xvfb) still runs" >&2
  failed=1
fi
left=$(pgrep -g "$group" -a || true)
if [ -n "$left" ]; then
  echo "FAIL: processes left behind:" >&2
  echo "$left" | sed 's/^/  /' >&2
  kill -KILL -- "-$group" 2>/dev/null || true
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  sed 's/^/  | /' "$out/output" >&2
fi
exit "$failed"
