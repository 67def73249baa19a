# Sourced by the tools: gives the process a display, starting Xvfb when there is none.
# ensure_display: when DISPLAY is empty, starts Xvfb on a free display number, exports DISPLAY, and
# stops that server when the calling shell exits.

ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local number_file
  number_file=$(mktemp)
  # -displayfd: Xvfb picks a free number and writes it once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  KESTAVO_XVFB_PID=$!
  trap 'kill "$KESTAVO_XVFB_PID" 2>/dev/null || true' EXIT
  local tries=0
  while [ ! -s "$number_file" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$KESTAVO_XVFB_PID" 2>/dev/null; then
      echo "could not start Xvfb" >&2
      rm -f "$number_file"
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
  rm -f "$number_file"
  echo "started Xvfb on display $DISPLAY" >&2
}
