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

  # stop_process <pid>: asks it to end (TERM), ends it (KILL) if it is still there after 5 s, and
  # reaps it when it is a child of this shell: a process that hangs on its way out cannot hang us.
  stop_process() {
    local pid=$1 tries=0 stat state
    kill "$pid" 2>/dev/null || true
    while [ "$tries" -lt 50 ]; do
      # Gone, or a zombie waiting to be reaped: field 3 of /proc/<pid>/stat, after "(name) ".
      { read -r stat <"/proc/$pid/stat"; } 2>/dev/null || break
      state=${stat##*) }
      [ "${state%% *}" != Z ] || break
      tries=$((tries + 1))
      sleep 0.1
    done
    [ "$tries" -lt 50 ] || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  }

  trap kestavo_run_cleanup EXIT
  trap 'kestavo_interrupted INT 130' INT
  trap 'kestavo_interrupted TERM 143' TERM
  trap 'kestavo_interrupted HUP 129' HUP
fi
