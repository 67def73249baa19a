#!/usr/bin/env bash
# Counts the readlink calls of a start-up to the shown window, under strace, for Kestavo.app and for
# the same window with nothing managed (the benchmarks' baseline: the application's interface file
# and start page shown by the toolkit and the web view alone), and holds the application's count
# within twice the baseline's. The toolkit resolves its library directories with realpath, a
# readlink per path component, each time it searches them: a search repeated at start-up (an image
# looked up by name, say) shows here as thousands of calls.
#   readlink_count.sh <Kestavo.app> <baseline program>
set -uo pipefail
app=$1
baseline=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export KESTAVO_STARTUP_TRACE="$out/trace" KESTAVO_STARTUP_EXIT_WHEN_DRAWN=1

# count <name> <program>: the readlink calls of the program's start-up until its page is drawn.
count() {
  local name=$1 program=$2 status=0
  : >"$out/trace"
  timeout 120 strace -f -qq -e trace=readlink -e signal=none -o "$out/$name.strace" \
    "$program" >"$out/$name.out" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^page-drawn ' "$out/trace"; then
    echo "FAIL: $name ($program) did not reach its drawn page (status $status)" >&2
    tail -20 "$out/$name.out" >&2
    return 1
  fi
  # An interrupted call is written as its start and a "resumed" line: the start counts it.
  grep -c 'readlink(' "$out/$name.strace"
}

# The paths read most often, for a failure to show what was searched.
most_read() {
  sed -n 's/.*readlink("\([^"]*\)".*/\1/p' "$out/$1.strace" | sort | uniq -c | sort -rn | head -8
}

# The first GNUstep program of a session starts GNUstep's notification daemon and leaves it
# running; traced, that daemon would be counted and waited for. One untraced run first.
timeout 120 "$baseline" >"$out/warm-up.out" 2>&1 || true
app_count=$(count application "$app/Contents/MacOS/Kestavo") || exit 1
baseline_count=$(count baseline "$baseline") || exit 1
echo "readlink calls to the drawn page: Kestavo.app $app_count, the same window with nothing managed $baseline_count"
if [ "$baseline_count" -lt 1 ] || [ "$app_count" -gt $((2 * baseline_count)) ]; then
  echo "FAIL: Kestavo.app makes $app_count readlink calls, more than twice the baseline's $baseline_count" >&2
  echo "--- paths Kestavo.app read most often" >&2
  most_read application >&2
  echo "--- paths the baseline read most often" >&2
  most_read baseline >&2
  exit 1
fi
