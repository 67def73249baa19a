#!/usr/bin/env bash
# The local-only policy against what the web view opens, over the toolkit's real NSURL: a copy
# of the built bundle whose start page links to a table of URLs (each with the answer it must
# get) and to URLs generated from pieces that read differently in different readers. The run
# follows every link; the web view's open log (KESTAVO_WEBKIT_OPEN_LOG) records what it read.
# Whenever the policy answers "use", the web view must read exactly one file, inside Resources
# after links are resolved; every other answer must read nothing.
#   differential.sh <Kestavo.app> <work directory>
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: differential.sh <Kestavo.app> <work directory>" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/lib/xvfb.sh"
source "$here/test_bundle.sh"
ensure_display || exit 1

work_copy_beside_outside "$1" "$2"
echo "<p>OUTSIDE secret</p>" >"$outside/secret.html"
echo "<p>inside sub</p>" >"$R/sub/page.html"
echo "inside x;v" >"$R/x;v"
ln -s other.html "$R/link-in"
ln -s "$outside/secret.html" "$R/link-out"
ln -s "$outside" "$R/dir-out"
ln -s loop-b "$R/loop-a"
ln -s loop-a "$R/loop-b"
mkfifo "$R/fifo.html"

table=(
  "use|other.html"
  "use|sub/page.html"
  "use|link-in"
  "use|x%3Bv"
  "use|sub/../other.html"
  "use|sub/%2e%2e/other.html"
  "use|dir-out/../Kestavo.app/Contents/Resources/other.html"
  "use|file://localhost$R/other.html"
  "use|file:$R/other.html"
  "use|file://$R//other.html"
  "ignore|x;v"
  "ignore|other.html;p"
  "ignore|other.html?q=1"
  "ignore|other.html#top"
  "ignore|link-out"
  "ignore|dir-out/secret.html"
  "ignore|loop-a"
  "ignore|fifo.html"
  "ignore|sub"
  "ignore|missing.html"
  "ignore|../Info.plist"
  "ignore|%2e%2e/Info.plist"
  "ignore|sub/..%2Fother.html"
  "ignore|other.html%00.txt"
  "ignore|%ff.html"
  "ignore|FILE://$R/other.html"
  "ignore|file://LOCALHOST$R/other.html"
  "ignore|file://evil$R/other.html"
  "ignore|//evil$R/other.html"
  "ignore|file://$outside/z;w/../../Kestavo.app/Contents/Resources/index.html"
  "ignore|file://$outside/secret.html"
  "use|file:other.html"
  "ignore|http://example.com/"
  "ignore|data:text/html,x"
)

# Generated: a prefix, one to three segments and an ending, from a fixed random sequence.
prefixes=("" "file://$R/" "file://localhost$R/" "FILE://$R/" "file:$R/" "file://x$R/" "file://$outside/z;w/../../Kestavo.app/Contents/Resources/" "sub/")
segments=(other.html sub .. %2e%2e %2E. link-in link-out dir-out "x;v" x%3Bv "z;w" %2F %00 %ff %C3%A9 loop-a "" . secret.html Kestavo.app Contents Resources page.html fifo.html)
endings=("" "" "" "?q" "#f" ";p" "/")
RANDOM=1515
generated=()
for _ in $(seq 1 150); do
  href=${prefixes[RANDOM % ${#prefixes[@]}]}
  count=$((RANDOM % 3 + 1))
  for ((s = 0; s < count; s++)); do
    [ "$s" -gt 0 ] && href+=/
    href+=${segments[RANDOM % ${#segments[@]}]}
  done
  href+=${endings[RANDOM % ${#endings[@]}]}
  generated+=("$href")
done

{
  echo "<html><head><title>Differential</title></head><body>"
  n=0
  for row in "${table[@]}"; do
    n=$((n + 1))
    echo "<p><a href=\"${row#*|}\">${row%%|*} $n</a></p>"
  done
  for href in "${generated[@]}"; do
    n=$((n + 1))
    echo "<p><a href=\"$href\">any $n</a></p>"
  done
  echo "</body></html>"
} >"$R/index.html"

opens=$work/opens.log
logs=$work/logs
status=0
KESTAVO_WEBKIT_OPEN_LOG=$opens KESTAVO_LAUNCHER_LOG_DIR=$logs timeout 600 \
  "$work/Kestavo.app/Contents/MacOS/Kestavo" --exercise-links --quit-after 0 || status=$?
touch "$opens"

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
[ "$status" -eq 0 ] || fail "the application ended with status $status"

# Every table row was clicked and got its answer: the decision logged last before the click's
# own line is the click's.
answers=$(awk -v q="'" '
  /^policy: navigation (use|ignore) / { action = $3; url = $4 }
  /^exercise: clicked link [0-9]+ / {
    rest = substr($0, index($0, q) + 1)
    print substr(rest, 1, index(rest, q) - 1) "|" action "|" url
  }
' "$logs/stdout.log")
for ((i = 0; i < ${#table[@]}; i++)); do
  row=${table[$i]}
  label="${row%%|*} $((i + 1))"
  got=$(printf '%s\n' "$answers" | grep -F -- "$label|" | head -1)
  if [ -z "$got" ]; then
    fail "table row $((i + 1)) (${row#*|}) was not clicked"
  elif [ "$(echo "$got" | cut -d'|' -f2)" != "${row%%|*}" ]; then
    fail "table row $((i + 1)) (${row#*|}): expected ${row%%|*}, got $(echo "$got" | cut -d'|' -f2-)"
  fi
done

# Every "use" is followed by exactly one read of a file inside Resources; nothing else is read.
used=$(grep -E '^policy: navigation use ' "$logs/stdout.log" | awk '{ print $4 }')
read_urls=$(awk '{ print $2 }' "$opens")
if [ "$used" != "$read_urls" ]; then
  fail "the URLs the policy used and the URLs the web view read differ:"
  diff <(printf '%s\n' "$used") <(printf '%s\n' "$read_urls") >&2
fi
while read -r kind url path; do
  [ -n "$kind" ] || continue
  if [ "$kind" != opened ]; then
    fail "the web view read nothing for $url, which the policy used"
  else
    case $path in
      "$R"/*) ;;
      *) fail "the web view read $path for $url: outside $R" ;;
    esac
  fi
done <"$opens"

clicked=$(printf '%s\n' "$answers" | grep -c .)
uses=$(printf '%s\n' "$answers" | grep -c '|use|')
echo "differential: $clicked links clicked, $uses used, $(grep -c . "$opens") reads, all inside Resources unless reported"
[ "$clicked" -ge $((${#table[@]} + 100)) ] || fail "only $clicked links were clicked"
[ "$failed" -eq 0 ] || { echo "--- stderr"; cat "$logs/stderr.log"; } >&2
exit "$failed"
