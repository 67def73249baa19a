#!/usr/bin/env bash
# The product bundle holds nothing that leads outside it: every symbolic link in it resolves to
# a path inside the bundle.
#   expect_self_contained.sh <Kestavo.app>
set -uo pipefail
app=$(cd "$1" && pwd -P)
failed=0
while IFS= read -r -d '' link; do
  target=$(readlink -m -- "$link")
  case $target in
    "$app"/*) ;;
    *) echo "FAIL: $link leads to $target, outside the bundle" >&2; failed=1 ;;
  esac
done < <(find "$app" -type l -print0)
[ -d "$app/Contents/Resources" ] || { echo "FAIL: no Contents/Resources in $app" >&2; failed=1; }
exit "$failed"
