# Sourced by the tools: one place that undoes what a script started, on every way out.
# on_exit <command>: runs <command> when the shell exits, latest first. Ctrl-C (INT), TERM and HUP
# end the script with 128 + the signal's number, after the same clean-up; anything the script
# started in the background ignores INT, so it is the clean-up that stops it.

if [ -z "${KESTAVO_CLEANUP_LOADED:-}" ]; then
  KESTAVO_CLEANUP_LOADED=1
  kestavo_cleanup_commands=()

  on_exit() {
    kestavo_cleanup_commands=("$1" "${kestavo_cleanup_commands[@]}")
  }

  kestavo_run_cleanup() {
    local command
    for command in "${kestavo_cleanup_commands[@]}"; do
      eval "$command" || true
    done
    kestavo_cleanup_commands=()
  }

  kestavo_interrupted() {  # kestavo_interrupted <signal name> <status>
    trap - "$1"
    echo "$(basename "$0"): interrupted ($1); stopping what it started" >&2
    exit "$2"
  }

  trap kestavo_run_cleanup EXIT
  trap 'kestavo_interrupted INT 130' INT
  trap 'kestavo_interrupted TERM 143' TERM
  trap 'kestavo_interrupted HUP 129' HUP
fi
