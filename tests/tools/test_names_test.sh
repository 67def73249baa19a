#!/usr/bin/env bash
# The tests of a build tree as ctest lists them: the same names on every listing (so that
# ctest -R can name any of them), names without spaces or printed bytes, and a label on each.
#   test_names_test.sh <build tree>
set -euo pipefail
# Listed from a directory of its own that names the tree: ctest writes its logs where it runs, and
# the tree's own belong to the run that is going on.
listing=$(mktemp -d)
trap 'rm -rf "$listing"' EXIT
echo "subdirs(\"$1\")" >"$listing/CTestTestfile.cmake"
cd "$listing"
first=$(ctest -N)
second=$(ctest -N)
failed=0
if [ "$first" != "$second" ]; then
  echo "FAIL: two listings differ:" >&2
  diff <(echo "$first") <(echo "$second") >&2 || true
  failed=1
fi
# "  Test  #12: name"; a parameter printed as raw bytes reads "N-byte object <..>".
names=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"$first")
[ -n "$names" ] || { echo "FAIL: ctest listed no tests" >&2; exit 1; }
bad=$(grep -E '[[:space:]]|byte object|GetParam' <<<"$names" || true)
if [ -n "$bad" ]; then
  echo "FAIL: names that do not name their case:" >&2
  echo "$bad" | sed 's/^/  /' >&2
  failed=1
fi
unlabelled=$(ctest -N -LE '.' | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -n "$unlabelled" ]; then
  echo "FAIL: tests without a label:" >&2
  echo "$unlabelled" | sed 's/^/  /' >&2
  failed=1
fi
echo "$(wc -l <<<"$names") tests, each named the same twice and labelled"
exit "$failed"
