#!/usr/bin/env bash
# Runs the real program as a user would, on an X server (Xvfb) with the X11
# platform plugin: waits for the main window, presses the date button with a
# real input event, reads the Julian date through the clipboard, and leaves
# by the exit button.
# Usage: smoke_x11.sh PATH_TO_ORBCONV [PATH_TO_GRAB_SCREEN]
set -euo pipefail
program=$1
grab_screen=${2:-}
source "$(dirname "$0")/smoke_common.sh"

# The date button sits at (16, 272) in the date panel at (0, 298); the Julian
# date field at (176, 96) in the same panel.
click 31 585
click 252 406
jd=$(focused_text)
if [ "$jd" != "2451897.500" ]; then
  echo "smoke: the Julian date field shows '$jd', expected 2451897.500 for 19 December 2000"
  exit 1
fi
screenshot smoke_date

exit_by_button
echo "smoke: passed (Julian date $jd)"
