# Sourced by the tools: the one way they get a display, starting Xvfb when there is none.
# ensure_display: when DISPLAY is empty, starts Xvfb on a free display number, exports DISPLAY,
# sets KESTAVO_XVFB_PID (not exported: a child must not stop its parent's server), and stops that
# server, waiting until it is gone, when the calling shell exits.
source "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"

stop_xvfb() {
  [ -n "${KESTAVO_XVFB_PID:-}" ] || return 0
  stop_process "$KESTAVO_XVFB_PID"
  KESTAVO_XVFB_PID=
}

# start_xvfb: starts Xvfb on a free display number; sets KESTAVO_XVFB_PID and KESTAVO_XVFB_DISPLAY
# (":N"), or says why it could not and returns 1.
# -displayfd: the server itself takes the first number whose socket it can bind, and writes it
# once it accepts connections. Binding is atomic, so servers started at once (ours or anyone's)
# never share a number, and a server that loses a number leaves the winner's socket alone.
# -noreset: by default the server resets when its last client leaves, and drops a client that
# connects during the reset ("Unable to connect to X Server"); tests come and go all the time.
start_xvfb() {
  local number_file log attempt tries
  number_file=$(mktemp)
  log=$(mktemp)
  KESTAVO_XVFB_PID=
  KESTAVO_XVFB_DISPLAY=
  for attempt in 1 2 3; do
    : >"$number_file"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >"$log" 2>&1 &
    KESTAVO_XVFB_PID=$!
    # A loaded machine can take long to start a server: 30 s before giving up on it.
    tries=0
    while ! grep -q . "$number_file" && [ "$tries" -lt 300 ] && kill -0 "$KESTAVO_XVFB_PID" 2>/dev/null; do
      tries=$((tries + 1))
      sleep 0.1
    done
    if grep -q . "$number_file"; then
      KESTAVO_XVFB_DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
      break
    fi
    stop_xvfb
  done
  if [ -z "$KESTAVO_XVFB_DISPLAY" ]; then
    echo "could not start Xvfb (3 attempts); its output:" >&2
    sed 's/^/  /' "$log" >&2
  fi
  rm -f "$number_file" "$log"
  [ -n "$KESTAVO_XVFB_DISPLAY" ]
}

ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "no DISPLAY, and Xvfb is not installed: run tools/bootstrap (or: sudo apt-get install xvfb)" >&2
    return 1
  fi
  on_exit stop_xvfb
  start_xvfb || return 1
  export DISPLAY=$KESTAVO_XVFB_DISPLAY
  echo "started Xvfb (process $KESTAVO_XVFB_PID) on display $DISPLAY" >&2
}
