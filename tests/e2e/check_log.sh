#!/usr/bin/env bash
# Checks a log of an application run.
#   check_log.sh <file> contains <regex>            a line matches
#   check_log.sh <file> absent <regex>              no line matches
#   check_log.sh <file> order <regex> <regex>...    each matches, the first matches in this order
#   check_log.sh <file> only <regex> <regex>        every line matching the first matches the second
#   check_log.sh <file> count <n> <regex>           exactly n lines match
# Regular expressions are grep -E's.
set -uo pipefail
if [ $# -lt 3 ]; then
  echo "usage: check_log.sh <file> contains|absent|order|only|count <arguments...>" >&2
  exit 2
fi
file=$1
kind=$2
shift 2
if [ ! -r "$file" ]; then
  echo "FAIL: no log $file" >&2
  exit 1
fi

first_line() { grep -n -E -m1 -- "$1" "$file" | cut -d: -f1; }

case $kind in
  contains)
    grep -q -E -- "$1" "$file" && exit 0
    echo "FAIL: no line of $file matches: $1" >&2 ;;
  absent)
    matches=$(grep -E -- "$1" "$file") || exit 0
    echo "FAIL: lines of $file match $1:" >&2
    echo "$matches" >&2 ;;
  order)
    previous=0
    for pattern in "$@"; do
      line=$(first_line "$pattern")
      if [ -z "$line" ]; then
        echo "FAIL: no line of $file matches: $pattern" >&2
        exit 1
      fi
      if [ "$line" -le "$previous" ]; then
        echo "FAIL: '$pattern' (line $line) comes before the pattern ahead of it (line $previous)" >&2
        exit 1
      fi
      previous=$line
    done
    exit 0 ;;
  only)
    selected=$(grep -E -- "$1" "$file")
    if [ -z "$selected" ]; then
      echo "FAIL: no line of $file matches: $1" >&2
      exit 1
    fi
    stray=$(printf '%s\n' "$selected" | grep -v -E -- "$2") || exit 0
    echo "FAIL: lines matching $1 that do not match $2:" >&2
    echo "$stray" >&2 ;;
  count)
    n=$(grep -c -E -- "$2" "$file")
    [ "$n" -eq "$1" ] && exit 0
    echo "FAIL: $n lines of $file match $2, expected $1" >&2 ;;
  *)
    echo "check_log.sh: unknown check '$kind'" >&2
    exit 2 ;;
esac
exit 1
