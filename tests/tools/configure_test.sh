#!/usr/bin/env bash
# Configurations a user may ask for, each configured in a scratch tree.
#   configure_test.sh <case> <source tree> <scratch dir>
# Cases: without_tests (KESTAVO_BUILD_TESTS=OFF configures with GoogleTest unavailable),
# warnings_not_errors (CMAKE_COMPILE_WARNING_AS_ERROR=OFF drops -Werror from our code, which has
# it otherwise), presets (every build the scripts make is a preset, and the fuzz preset configures).
set -euo pipefail
case_name=$1
source_tree=$2
scratch=$3/$case_name
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT

configure() {  # configure <tree> <cmake options...>: fails with cmake's output
  local tree=$1
  shift
  if ! cmake -S "$source_tree" -B "$tree" "$@" >"$scratch/configure.log" 2>&1; then
    sed 's/^/  | /' "$scratch/configure.log" >&2
    echo "FAIL: cmake $* did not configure" >&2
    exit 1
  fi
}
# The -Werror of one of our targets (the shell), as the generated build files have it.
werror_of_shell() {
  grep -h -o -- '-Werror\b' "$1"/shell/CMakeFiles/shell*.dir/flags.make | sort -u
}

case "$case_name" in
  without_tests)
    configure "$scratch/tree" -DKESTAVO_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    [ ! -e "$scratch/tree/tests" ] || { echo "FAIL: the tests were configured all the same" >&2; exit 1; }
    echo "configured without tests and without GoogleTest"
    ;;
  warnings_not_errors)
    configure "$scratch/strict"
    configure "$scratch/lenient" -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
    [ -n "$(werror_of_shell "$scratch/strict")" ] || { echo "FAIL: no -Werror by default" >&2; exit 1; }
    [ -z "$(werror_of_shell "$scratch/lenient")" ] || { echo "FAIL: -Werror with CMAKE_COMPILE_WARNING_AS_ERROR=OFF" >&2; exit 1; }
    echo "-Werror by default, none with CMAKE_COMPILE_WARNING_AS_ERROR=OFF"
    ;;
  presets)
    listed=$(cd "$source_tree" && cmake --list-presets | sed -n 's/^ *"\([a-z]*\)".*/\1/p' | sort | tr '\n' ' ')
    [ "$listed" = "asan bench default fuzz tsan " ] || { echo "FAIL: configure presets: $listed" >&2; exit 1; }
    (cd "$source_tree" && configure "$scratch/fuzz" --preset fuzz)
    [ -f "$scratch/fuzz/tests/fuzz/libfuzzer/Makefile" ] || { echo "FAIL: the fuzz preset made no fuzz targets" >&2; exit 1; }
    echo "presets: $listed; the fuzz preset configures the libFuzzer targets"
    ;;
  *) echo "unknown case '$case_name'" >&2; exit 2 ;;
esac
