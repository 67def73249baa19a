# Sourced by the entry scripts: the knobs they share, read and checked in one place.
#   KESTAVO_JOBS         parallel jobs of every build and test run (default: nproc, which honours
#                        the CPU affinity, e.g. under taskset)
#   KESTAVO_BUILD_ROOT   where the build trees go (default: the source tree): build/, build-asan/,
#                        build-tsan/, build-fuzz/, build-bench/ — the binaryDir of the CMake presets
# Each tree can also be moved on its own (KESTAVO_BUILD_DIR, KESTAVO_SANITIZE_BUILD_DIR,
# KESTAVO_FUZZ_BUILD_DIR, KESTAVO_BENCH_BUILD_DIR).
source "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"

kestavo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {  # fail <status> <message>
  echo "$(basename "$0"): $2" >&2
  exit "$1"
}

# A positive whole number, or a clear refusal naming the variable.
require_count() {  # require_count <variable name> <value>
  case "$2" in
    '' | *[!0-9]* | 0*) fail 2 "$1 must be a whole number above 0, not '$2'" ;;
  esac
}

kestavo_jobs() {
  local jobs=${KESTAVO_JOBS:-$(nproc)}
  require_count KESTAVO_JOBS "$jobs"
  echo "$jobs"
}

# kestavo_tree <preset>: the build tree of a preset (default, asan, tsan, fuzz, bench).
kestavo_tree() {
  local base=${KESTAVO_BUILD_ROOT:-$kestavo_root} override
  case "$1" in
    default) override=${KESTAVO_BUILD_DIR:-} ; base=$base/build ;;
    asan | tsan) override=${KESTAVO_SANITIZE_BUILD_DIR:-} ; base=$base/build-$1 ;;
    fuzz) override=${KESTAVO_FUZZ_BUILD_DIR:-} ; base=$base/build-fuzz ;;
    bench) override=${KESTAVO_BENCH_BUILD_DIR:-} ; base=$base/build-bench ;;
    *) fail 2 "no build tree named '$1'" ;;
  esac
  echo "${override:-$base}"
}

# configure_tree <preset> <tree> [cmake options...]: the preset's settings, in the given tree.
configure_tree() {
  local preset=$1 tree=$2
  shift 2
  cmake -S "$kestavo_root" --preset "$preset" -B "$tree" "$@"
}

# Prints the comment block at the top of the running script.
usage() {
  sed -n '2,/^[^#]/p' "$0" | sed -n 's/^# \{0,1\}//p'
}

# For scripts that take no arguments: --help prints the usage, anything else is refused.
no_arguments() {
  [ $# -eq 0 ] && return 0
  case "$1" in
    -h | --help) usage; exit 0 ;;
    *) fail 2 "unknown argument '$1' (it takes none; --help for its settings)" ;;
  esac
}
