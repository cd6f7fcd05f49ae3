#!/usr/bin/env bash
# Orbit data messages through the real windows: «Открыть OPM…» of the J2000
# vector's context menu, the file named in the platform's open dialog, fills
# the J2000 vector and the date panel (the message's TAI epoch in UTC); then
# the table window opens an OEM by «Открыть…» and converts it, and Ctrl+C
# gives a row per ephemeris line.
# Usage: smoke_odm.sh PATH_TO_ORBCONV [PATH_TO_GRAB_SCREEN]
set -euo pipefail
program=$1
grab_screen=${2:-}
data="$(cd "$(dirname "$0")/../tablecore/data" && pwd)"
source "$(dirname "$0")/smoke_common.sh"

find_window() {  # exact title
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# The open dialog: the path typed into its file name field, then Return.
open_in_dialog() {  # path
  local dialog=""
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name "^(Открыть|Open)$" 2>/dev/null | head -n1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || { echo "smoke: no open dialog appeared"; exit 1; }
  # Its fields laid out, then a click into the file name field, which sits
  # 54 pixels above the dialog's bottom edge (with no window manager to give
  # the dialog the keyboard, the click does), the path typed over what it
  # holds, and Return, again while the dialog stays: the first one may only
  # close the completer's list of names. A loaded machine may lay the dialog
  # out late and miss the click: then all again.
  local height attempt
  for attempt in 1 2 3; do
    sleep $attempt
    height=$(xdotool getwindowgeometry "$dialog" | awk '/Geometry/ {split($2, g, "x"); print g[2]}')
    xdotool mousemove --window "$dialog" 320 $((height - 54)) click 1
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    sleep 0.5
    for _ in 1 2; do
      xdotool search --onlyvisible --name "^(Открыть|Open)$" >/dev/null 2>&1 || break
      xdotool key Return
      sleep 0.7
    done
    xdotool search --onlyvisible --name "^(Открыть|Open)$" >/dev/null 2>&1 || { sleep 1; return 0; }
  done
  echo "smoke: the open dialog did not take $1"
  exit 1
}

# Into the page "J2000" as smoke_vector_paste.sh goes there, onto X.
click 252 526
keys Tab Tab Right Right Tab
keys Menu
screenshot odm_vector_menu
# «Открыть OPM…»: the entry before the last.
keys Up Up Return
open_in_dialog "$data/eme2000_tai.opm"
x=$(focused_text)
if [ "$x" != "6778.137" ]; then
  echo "smoke: after «Открыть OPM…» the J2000 X field shows '$x', expected 6778.137"
  exit 1
fi
screenshot odm_opm_opened
# The second of the date panel at (16, 216) of the panel at (0, 298): the
# leap second of TAI 2017-01-01T00:00:36.25 in UTC.
click 56 526
second=$(focused_text)
if [ "$second" != "60.25" ]; then
  echo "smoke: the date panel's second shows '$second', expected 60.25"
  exit 1
fi

# «Таблица…» at (272, 8) in the command panel at (0, 649).
xdotool mousemove --window "$window" 352 677 click 1
table=$(find_window "Перевод таблицы")
[ -n "$table" ] || { echo "smoke: the table window did not appear"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$table" 2>/dev/null || xdotool windowfocus "$table"
sleep 0.3
# «Открыть…» by its shortcut Ctrl+O.
xdotool key --window "$table" ctrl+o
open_in_dialog "$data/two_segments_tt.oem"
screenshot odm_table_oem
# Convert (Ctrl+Enter) and copy (Ctrl+C), again while the copy is not yet
# the header and the three rows: a loaded machine may take its time to give
# the table window the keyboard back after the dialog.
lines=0
for _ in 1 2 3 4 5; do
  xdotool windowfocus --sync "$table" 2>/dev/null || xdotool windowfocus "$table"
  sleep 0.5
  xdotool key --window "$table" ctrl+Return
  sleep 1
  printf '' | xclip -selection clipboard
  xdotool key --window "$table" ctrl+c
  sleep 0.5
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  lines=$(printf '%s\n' "$copied" | wc -l)
  [ "$lines" -eq 4 ] && break
done
if [ "$lines" -ne 4 ]; then
  echo "smoke: Ctrl+C after the OEM was converted gave $lines lines, expected a header and 3 rows:"
  printf '%s\n' "$copied"
  exit 1
fi
screenshot odm_table_converted

xdotool windowraise "$window"
sleep 0.3
exit_by_button
echo "smoke: passed (an OPM opened into J2000 with its epoch in UTC, an OEM opened and converted in the table)"
