#!/usr/bin/env bash
# The IAU frames window on a real X server: opened by its button in the
# command panel with a real click, a J2000 vector pasted from the X
# clipboard into its J2000 column, converted by that column's «Перевод»,
# the ITRS X read back against orbconv-batch's; then a place typed and
# Enter, the ITRS X of it read back against orbconv-batch's.
# Usage: smoke_iau_window.sh PATH_TO_ORBCONV [PATH_TO_GRAB_SCREEN]
set -euo pipefail
program=$1
grab_screen=${2:-}
# The program's settings in a folder of the test's own, never the user's,
# and no Earth orientation data to find (an empty data folder, no
# python3-astropy file), for the program and orbconv-batch alike.
config=$(mktemp -d)
export XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config" ORBCONV_ASTROPY_EOP=""
source "$(dirname "$0")/smoke_common.sh"
trap 'cleanup; rm -rf "$config"' EXIT

# «Системы координат IAU…» sits at (56, 8) in the command panel at (0, 649).
click 156 677
iau=""
for _ in $(seq 50); do
  iau=$(xdotool search --onlyvisible --name '^Системы координат IAU$' 2>/dev/null | head -n1 || true)
  [ -n "$iau" ] && break
  sleep 0.1
done
[ -n "$iau" ] || { echo "smoke: the IAU window did not appear"; exit 1; }
# A known place on the screen, clear of the main window's exit button.
xdotool windowmove --sync "$iau" 0 0
sleep 0.5
screenshot iau_window_opened

# The J2000 column's X field, clicked in the middle of the field as the
# window's layout puts it with the program's fonts; from there the keyboard:
# Tab runs down the column to its «Перевод», then down the GCRS column and
# its «Перевод» to the ITRS column's X.
numbers=(6678.137 0 0 0 7725.76 0)
printf '%s\t%s\t%s\t%s\t%s\t%s\n' "${numbers[@]}" | xclip -selection clipboard
sleep 0.3
xdotool mousemove --window "$iau" 175 139 click 1
sleep 0.3
xdotool key --window "$iau" ctrl+a ctrl+v
sleep 0.3
xdotool key --window "$iau" --delay 50 Tab Tab Tab Tab Tab Tab space
sleep 0.5
screenshot iau_window_converted
if [ -n "${SMOKE_SCREENSHOTS:-}" ] && [ -n "$grab_screen" ]; then
  "$grab_screen" "$SMOKE_SCREENSHOTS/iau_window_alone.png" "$iau" || echo "smoke: no screenshot iau_window_alone"
fi

# The ITRS X field, read through the clipboard.
xdotool key --window "$iau" --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab
sleep 0.2
xdotool key --window "$iau" ctrl+a ctrl+c
sleep 0.3
itrs_x=$(xclip -o -selection clipboard 2>/dev/null || true)
# 19 December 2000, 0h UTC, no Earth orientation data: orbconv-batch's digits.
expected=$(printf '2000-12-19 6678.137 0 0 0 7725.76 0\n' | "$(dirname "$program")/../batch/orbconv-batch" \
  j2000-to-itrs --decimals window 2>/dev/null | cut -d' ' -f2)
if [ "$itrs_x" != "$expected" ]; then
  echo "smoke: the ITRS X field shows '$itrs_x', expected '$expected'"
  exit 1
fi

# The way back from the place: from the ITRS X, Tab runs down the ITRS
# column and its «Перевод», the TEME column and its «Перевод» to the
# latitude; a place typed there, and Enter in the height, make the ITRS
# position of it, as orbconv-batch geodetic-to-itrs gives it.
xdotool key --window "$iau" --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
sleep 0.2
xdotool key --window "$iau" ctrl+a
xdotool type --window "$iau" --delay 30 '55.75'
xdotool key --window "$iau" Tab ctrl+a
xdotool type --window "$iau" --delay 30 '37.625'
xdotool key --window "$iau" Tab ctrl+a
xdotool type --window "$iau" --delay 30 '0.2'
xdotool key --window "$iau" Return
sleep 0.5
screenshot iau_window_place
if [ -n "${SMOKE_SCREENSHOTS:-}" ] && [ -n "$grab_screen" ]; then
  "$grab_screen" "$SMOKE_SCREENSHOTS/iau_window_place_alone.png" "$iau" || echo "smoke: no screenshot iau_window_place_alone"
fi
# Back up from the height to the ITRS X: the longitude, the latitude, the
# TEME «Перевод» and column, the ITRS «Перевод» and column.
xdotool key --window "$iau" --delay 50 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
  shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
sleep 0.2
xdotool key --window "$iau" ctrl+a ctrl+c
sleep 0.3
place_x=$(xclip -o -selection clipboard 2>/dev/null || true)
expected=$(printf '2000-12-19 55.75 37.625 0.2\n' | "$(dirname "$program")/../batch/orbconv-batch" \
  geodetic-to-itrs --decimals window 2>/dev/null | cut -d' ' -f2)
if [ "$place_x" != "$expected" ]; then
  echo "smoke: after the place, the ITRS X field shows '$place_x', expected '$expected'"
  exit 1
fi

xdotool windowraise "$window"
sleep 0.3
screenshot iau_main_window
exit_by_button
echo "smoke: passed (ITRS X $itrs_x; of the place $place_x)"
