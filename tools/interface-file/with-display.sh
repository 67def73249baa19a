#!/usr/bin/env bash
# Runs a command that needs an X display: on $DISPLAY when there is one, else on an Xvfb of its
# own (tools/lib/xvfb.sh), stopped when the command ends.
#   with-display.sh <command...>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
ensure_display
"$@"
