#!/usr/bin/env bash
# Runs a command that must refuse its input: checks its status and that it says why.
#   expect_refusal.sh <status> <message> <command...>
set -uo pipefail
expected_status=$1
message=$2
shift 2
output=$("$@" 2>&1)
status=$?
echo "$*: status $status"
echo "$output" | sed 's/^/  | /'
if [ "$status" -ne "$expected_status" ]; then
  echo "FAIL: expected status $expected_status" >&2
  exit 1
fi
if ! grep -qF -- "$message" <<<"$output"; then
  echo "FAIL: expected the message: $message" >&2
  exit 1
fi
