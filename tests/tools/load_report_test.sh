#!/usr/bin/env bash
# tools/bench's load report: the load average is printed beside the CPUs in use, and a load above
# them gives a warning and a failing status.
#   load_report_test.sh <source tree> <scratch directory>
set -euo pipefail
source "$1/tools/lib/load.sh"
scratch=$2
mkdir -p "$scratch"
failures=0
# Each row: /proc/loadavg's text | CPUs | status | whether a warning is printed.
while IFS='|' read -r loadavg cpus expected_status warns; do
  printf '%s\n' "$loadavg" >"$scratch/loadavg"
  status=0
  output=$(report_load "$cpus" "at the start" "$scratch/loadavg" 2>&1) || status=$?
  echo "load '$loadavg' on $cpus CPU(s): status $status"
  echo "$output" | sed 's/^/  | /'
  expected_line="load average ${loadavg% * *} at the start; the benchmarks run on $cpus CPU(s)"
  if [ "$status" -ne "$expected_status" ] || ! grep -qxF -- "$expected_line" <<<"$output" ||
     [ "$(grep -c '^warning: the load average' <<<"$output")" -ne "$warns" ]; then
    echo "FAIL: expected status $expected_status, the line '$expected_line' and $warns warning(s)" >&2
    failures=$((failures + 1))
  fi
done <<'ROWS'
0.52 1.10 1.70 1/345 6789|4|0|0
4.00 9.00 9.00 3/345 6789|4|0|0
4.01 0.10 0.10 3/345 6789|4|1|1
15.79 12.36 11.28 9/901 4242|8|1|1
1.50 0.90 0.80 2/100 10|1|1|1
ROWS
[ "$failures" -eq 0 ]
