#!/usr/bin/env bash
# A symbolic link swapped in between the policy's decision and the web view's load, and the
# ';' directory: a copy of the built bundle whose start page links to
#   page.html       a file inside, replaced by a link to a file outside once "use" is answered
#   sub/page.html   a file in a directory inside, the directory replaced by a link outside
#   file://<outside>/z;w/../../Kestavo.app/Contents/Resources/index.html, where <outside>/z is a
#                   file and z;w a directory: one reading of the path stays inside, another opens z
# The web view's load gate (KESTAVO_WEBKIT_LOAD_GATE) holds each load until this script has
# made its change. Nothing outside Resources may be read.
#   swap_before_load.sh <Kestavo.app> <work directory>
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: swap_before_load.sh <Kestavo.app> <work directory>" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/lib/xvfb.sh"
source "$here/test_bundle.sh"
ensure_display || exit 1

work_copy_beside_outside "$1" "$2"
echo "<p>OUTSIDE page</p>" >"$outside/page.html"
echo "<p>inside page</p>" >"$R/page.html"
echo "<p>inside sub page</p>" >"$R/sub/page.html"
cat >"$R/index.html" <<HTML
<html><head><title>Swaps</title></head><body>
<p><a href="page.html">file swapped</a></p>
<p><a href="sub/page.html">directory swapped</a></p>
<p><a href="file://$outside/z;w/../../Kestavo.app/Contents/Resources/index.html">semicolon directory</a></p>
</body></html>
HTML

gate=$work/gate
mkdir -p "$gate"
opens=$work/opens.log
logs=$work/logs
touch "$opens"
KESTAVO_WEBKIT_LOAD_GATE=$gate KESTAVO_WEBKIT_OPEN_LOG=$opens KESTAVO_LAUNCHER_LOG_DIR=$logs \
  "$work/Kestavo.app/Contents/MacOS/Kestavo" --exercise-links --quit-after 0 &
pid=$!

swaps=0
for _ in $(seq 1 3000); do
  kill -0 "$pid" 2>/dev/null || break
  if [ -f "$gate/waiting" ]; then
    url=$(cat "$gate/waiting")
    rm -f "$gate/waiting"
    case $url in
      */Resources/page.html)
        mv "$R/page.html" "$R/page.orig"
        ln -s "$outside/page.html" "$R/page.html"
        swaps=$((swaps + 1)) ;;
      */Resources/sub/page.html)
        mv "$R/sub" "$R/sub.orig"
        ln -s "$outside" "$R/sub"
        swaps=$((swaps + 1)) ;;
    esac
    touch "$gate/go"
    while [ -e "$gate/go" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
  fi
  sleep 0.05
done
status=0
wait_for_exit "$pid" 30 || status=$?

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
[ "$status" -eq 0 ] || fail "the application ended with status $status"
[ "$swaps" -eq 2 ] || fail "$swaps swaps were made, expected 2: the policy did not use both pages"
for page in page.html sub/page.html; do
  grep -q -E "^policy: navigation use file://[^ ]*/Resources/$page " "$logs/stdout.log" ||
    fail "the policy did not use $page before the swap"
  grep -q -E "^nothing file://[^ ]*/Resources/$page\$" "$opens" ||
    fail "the web view did not refuse to read $page after the swap"
done
grep -q -E "^policy: navigation ignore file://$outside/z;w/" "$logs/stdout.log" ||
  fail "the ';' directory URL was not ignored"
if grep -q -F "$outside" "$opens"; then
  fail "the web view read a file outside Resources:"
  grep -F "$outside" "$opens" >&2
fi
while read -r kind url path; do
  [ "$kind" = opened ] || continue
  case $path in "$R"/*) ;; *) fail "the web view read $path for $url" ;; esac
done <"$opens"
[ "$failed" -eq 0 ] || { echo "--- opens"; cat "$opens"; echo "--- stdout"; cat "$logs/stdout.log"; echo "--- stderr"; cat "$logs/stderr.log"; } >&2
exit "$failed"
