#!/usr/bin/env bash
# A start-up to the drawn page loads mscorlib, PlatformBinding and Kestavo.exe and no other
# assembly: each further reference (System.Core, say, and through it System, System.Xml,
# System.Configuration and Mono.Security) is loaded, with its ahead-of-time image, at every start.
# Nor does it load the runtime's native System library (libmono-native, which the class library's
# File and Directory load, with Kerberos and six more libraries behind it). Mono's own log names
# each assembly and each library as it loads it.
#   loaded_assemblies.sh <Kestavo.app>
set -uo pipefail
app=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
KESTAVO_STARTUP_TRACE="$out/trace" KESTAVO_STARTUP_EXIT_WHEN_DRAWN=1 MONO_LOG_LEVEL=debug MONO_LOG_MASK=asm,dll \
  timeout 60 "$app/Contents/MacOS/Kestavo" >"$out/log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '^page-drawn ' "$out/trace"; then
  echo "FAIL: the application did not reach its drawn page (status $status)" >&2
  tail -20 "$out/log" >&2
  exit 1
fi
loaded=$(sed -n "s|.*Assembly Loader loaded assembly from location: '.*/\([^/]*\)'\.\$|\1|p" "$out/log" | sort | tr '\n' ' ')
expected="Kestavo.exe PlatformBinding.dll mscorlib.dll "
echo "assemblies loaded to the drawn page: $loaded"
failed=0
if [ "$loaded" != "$expected" ]; then
  echo "FAIL: expected exactly: $expected" >&2
  failed=1
fi
if grep -q "DllImport loaded library '.*libmono-native" "$out/log"; then
  echo "FAIL: the runtime's native System library was loaded" >&2
  failed=1
fi
exit "$failed"
