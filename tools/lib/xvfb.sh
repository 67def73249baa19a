# Sourced by the tools: gives the process a display, starting Xvfb when there is none.
# ensure_display: when DISPLAY is empty, starts Xvfb on a free display number, exports DISPLAY,
# sets KESTAVO_XVFB_PID (not exported: a child must not stop its parent's server), and stops that
# server, waiting until it is gone, when the calling shell exits.
source "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"

stop_xvfb() {
  [ -n "${KESTAVO_XVFB_PID:-}" ] || return 0
  kill "$KESTAVO_XVFB_PID" 2>/dev/null || true
  wait "$KESTAVO_XVFB_PID" 2>/dev/null || true
  KESTAVO_XVFB_PID=
}

ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "no DISPLAY, and Xvfb is not installed: run tools/bootstrap (or: sudo apt-get install xvfb)" >&2
    return 1
  fi
  local number_file log
  number_file=$(mktemp)
  log=$(mktemp)
  # -displayfd: Xvfb picks a free number and writes it once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >"$log" 2>&1 &
  KESTAVO_XVFB_PID=$!
  on_exit stop_xvfb
  local tries=0
  while ! grep -q . "$number_file" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$KESTAVO_XVFB_PID" 2>/dev/null; then
      echo "could not start Xvfb; its output:" >&2
      sed 's/^/  /' "$log" >&2
      rm -f "$number_file" "$log"
      stop_xvfb
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
  rm -f "$number_file" "$log"
  echo "started Xvfb (process $KESTAVO_XVFB_PID) on display $DISPLAY" >&2
}
