#!/usr/bin/env bash
# Runs the application under the start-up trace, asked to end once its window is drawn: status 0,
# every step marked once and in start-up order, and the runtime's totals with their counts.
# With "aot" it also asks Mono's log whether the bundle's ahead-of-time image of mscorlib was used;
# with "jit-only" it runs with the images left unused.
#   expect_startup_trace.sh <Kestavo.app> aot|jit-only
set -uo pipefail
app=$1
mode=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export KESTAVO_STARTUP_TRACE="$out/trace" KESTAVO_STARTUP_EXIT_WHEN_DRAWN=1
case $mode in
  aot) export MONO_LOG_LEVEL=debug MONO_LOG_MASK=aot ;;
  jit-only) export MONO_ENV_OPTIONS=-O=-aot ;;
  *) echo "unknown mode '$mode'" >&2; exit 2 ;;
esac
status=0
timeout 60 "$app/Contents/MacOS/Kestavo" >"$out/stdout" 2>"$out/stderr" || status=$?
failed=0
[ "$status" -eq 0 ] || { echo "FAIL: status $status, expected 0" >&2; failed=1; }
expected="main launcher-setup-done runtime-start runtime-initialized launch-finished interface-file-begin
interface-file-end page-content-set text-drawn page-drawn"
marks=$(grep -v '^total-' "$out/trace" | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')
[ "$marks" = "$(echo $expected)" ] || { echo "FAIL: marks '$marks', expected '$(echo $expected)'" >&2; failed=1; }
if ! sort -c -n -k2,2 <(grep -v '^total-' "$out/trace") 2>/dev/null; then
  echo "FAIL: the marks' times do not rise in start-up order" >&2
  failed=1
fi
for total in total-assembly-loading total-jit-compilation; do
  grep -q -E "^$total [1-9][0-9]* [1-9][0-9]*$" "$out/trace" || { echo "FAIL: no '$total <ns> <count>' line" >&2; failed=1; }
done
if [ "$mode" = aot ] && ! grep -q -E "AOT: image '[^']*/Contents/MonoBundle/mscorlib\.dll\.so' found" "$out/stdout" "$out/stderr"; then
  echo "FAIL: Mono did not use the bundle's image of mscorlib" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || { echo "--- trace"; cat "$out/trace"; echo "--- stderr"; tail -20 "$out/stderr"; } >&2
exit "$failed"
