#!/usr/bin/env bash
# Checks that a screen capture shows a window, not an empty screen: many distinct colours, and a
# large share of the web view's white page.
#   check_screenshot.sh <png> <minimum colours> <minimum white share (0..1)>
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: check_screenshot.sh <png> <minimum colours> <minimum white share>" >&2
  exit 2
fi
shot=$1
if [ ! -s "$shot" ]; then
  echo "FAIL: no screenshot at $shot" >&2
  exit 1
fi
colours=$(convert "$shot" -format %k info:)
white=$(convert "$shot" -fill black +opaque white -format '%[fx:mean]' info:)
echo "$shot: $colours colours, white share $white"
if [ "$colours" -lt "$2" ]; then
  echo "FAIL: only $colours colours: the screen looks empty" >&2
  exit 1
fi
if ! awk -v w="$white" -v min="$3" 'BEGIN { exit !(w >= min) }'; then
  echo "FAIL: white share $white is below $3: no page is shown" >&2
  exit 1
fi
