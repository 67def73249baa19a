#!/usr/bin/env bash
# tools/test-display, the tests' display fixture, driven as ctest drives it: start, run and stop
# are children of one process, which here stands in for ctest.
#   test_display_test.sh <case> <test-display> <scratch dir>
# Cases: repeated_starts (twenty starts in a row each succeed: start reads what its watcher is
# writing), two_runs_at_once (two runs in one tree get a server each and stop only their own),
# server_gone (a test run after the server died fails and says so, not on some other display),
# ctest_gone (a killed ctest's server stops, and the next start removes its record),
# listing (without a started display a command runs as it is: ctest lists tests this way).
set -euo pipefail
case_name=$1
test_display=$2
scratch=$3/$case_name
rm -rf "$scratch"
mkdir -p "$scratch"
state=$scratch/state
stand_ins=()
cleanup() {
  local pid
  for pid in "${stand_ins[@]}"; do
    { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A ctest stand-in: runs `test-display <action> ...` for each line it reads from its FIFO, one at a
# time as its own children, and writes each one's status and output to <name>.out.
start_stand_in() {  # start_stand_in <name>: sets stand_in_pid
  local name=$1
  mkfifo "$scratch/$name.in"
  bash -c '
    exec 3<"$1"
    out=$2
    while read -r line <&3; do
      eval "set -- $line"
      status=0
      "$@" >"$out.output" 2>&1 || status=$?
      { echo "$status"; cat "$out.output"; } >"$out.new"
      mv "$out.new" "$out"
    done' stand_in "$scratch/$name.in" "$scratch/$name.out" &
  stand_in_pid=$!
  stand_ins+=("$stand_in_pid")
  exec {fifo}>"$scratch/$name.in"
  eval "stand_in_fd_$name=$fifo"
}

# ask <name> <arguments of test-display...>: runs it in the stand-in; sets status and output.
ask() {
  local name=$1 fd_name="stand_in_fd_$1"
  shift
  rm -f "$scratch/$name.out"
  printf '%q ' "$test_display" "$@" >&"${!fd_name}"
  printf '\n' >&"${!fd_name}"
  for _ in $(seq 1 1500); do
    [ -f "$scratch/$name.out" ] && break
    sleep 0.1
  done
  [ -f "$scratch/$name.out" ] || fail "test-display $* did not end within 150 s"
  status=$(head -n 1 "$scratch/$name.out")
  output=$(tail -n +2 "$scratch/$name.out")
}

reachable() {  # reachable <display>
  DISPLAY=$1 xdotool getdisplaygeometry >/dev/null 2>&1
}

display_of() {  # display_of <name>: the display its commands run on
  ask "$1" run "$state" sh -c 'echo "${DISPLAY:-none}"'
  [ "$status" -eq 0 ] || fail "run failed: $output"
  echo "$output"
}

xvfb_of() {  # xvfb_of <stand-in pid>: the process of the server its record names
  pgrep -x -P "$(cat "$state/ctest-$1/server.pid")" Xvfb
}

wait_until_gone() {  # wait_until_gone <pid> <what>
  for _ in $(seq 1 150); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "$2 (process $1) still runs 15 s later"
}

unset DISPLAY
case "$case_name" in
  repeated_starts)
    start_stand_in run
    for round in $(seq 1 20); do
      ask run start "$state"
      [ "$status" -eq 0 ] || fail "start $round of 20 failed: $output"
      display=$(display_of run)
      reachable "$display" || fail "start $round of 20: display $display cannot be reached"
      ask run stop "$state"
      [ "$status" -eq 0 ] || fail "stop $round of 20 failed: $output"
    done
    echo "20 starts, each on a display that could be reached"
    ;;
  two_runs_at_once)
    start_stand_in first
    first_pid=$stand_in_pid
    start_stand_in second
    second_pid=$stand_in_pid
    ask first start "$state"
    [ "$status" -eq 0 ] || fail "the first start failed: $output"
    ask second start "$state"
    [ "$status" -eq 0 ] || fail "the second start failed (it must leave the first run's server alone): $output"
    first_display=$(display_of first)
    second_display=$(display_of second)
    echo "two runs in one tree: displays $first_display and $second_display"
    [ "$first_display" != "$second_display" ] || fail "both runs were given display $first_display"
    reachable "$first_display" || fail "the first run's display $first_display cannot be reached"
    first_xvfb=$(xvfb_of "$first_pid")
    ask second stop "$state"
    [ "$status" -eq 0 ] || fail "stop failed: $output"
    [ ! -e "$state/ctest-$second_pid" ] || fail "the second run's record is still there after its stop"
    reachable "$first_display" || fail "stopping the second run stopped the first run's display"
    ask first stop "$state"
    wait_until_gone "$first_xvfb" "the first run's Xvfb"
    [ -z "$(ls -A "$state")" ] || fail "records left after both stops: $(ls -A "$state")"
    ;;
  server_gone)
    start_stand_in run
    ask run start "$state"
    [ "$status" -eq 0 ] || fail "start failed: $output"
    xvfb=$(xvfb_of "$stand_in_pid")
    kill -KILL "$xvfb"
    for _ in $(seq 1 150); do
      [ -s "$state/ctest-$stand_in_pid/display" ] || break
      sleep 0.1
    done
    ask run run "$state" sh -c 'echo "ran on ${DISPLAY:-no display}"'
    echo "a test after its server died: status $status"
    echo "$output" | sed 's/^/  | /'
    [ "$status" -eq 1 ] || fail "expected status 1"
    grep -qF "the tests' display is gone" <<<"$output" || fail "it did not say that the display is gone"
    grep -qF "ended while the tests ran" <<<"$output" || fail "it did not show the server's end"
    ask run stop "$state"
    [ ! -e "$state/ctest-$stand_in_pid" ] || fail "the record is still there after stop"
    ;;
  ctest_gone)
    start_stand_in killed
    killed_pid=$stand_in_pid
    ask killed start "$state"
    [ "$status" -eq 0 ] || fail "start failed: $output"
    xvfb=$(xvfb_of "$killed_pid")
    # A record as a watcher killed outright leaves it: its ctest is gone, its files stay.
    mkdir -p "$state/ctest-999999999"
    kill -KILL "$killed_pid"
    wait_until_gone "$xvfb" "the killed run's Xvfb"
    echo "the killed run's Xvfb stopped"
    start_stand_in next
    ask next start "$state"
    [ "$status" -eq 0 ] || fail "the next start failed: $output"
    records=$(ls -A "$state")
    [ "$records" = "ctest-$stand_in_pid" ] || fail "records after the next start: $records"
    ask next stop "$state"
    ;;
  listing)
    start_stand_in lister
    [ "$(display_of lister)" = none ] || fail "a command ran on a display though none was started"
    mkdir -p "$state"
    [ "$(display_of lister)" = none ] || fail "a command ran on a display though none was started"
    echo "without a started display, commands run without one"
    ;;
  *) echo "unknown case '$case_name'" >&2; exit 2 ;;
esac
echo PASS
