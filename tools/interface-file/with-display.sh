#!/bin/sh
# Runs a command that needs an X display: on $DISPLAY when there is one, else on a private Xvfb.
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
