#!/usr/bin/env bash
# Runs the real program as a user would, on an X server (Xvfb) with the X11
# platform plugin: waits for the main window, presses the date button with a
# real input event, reads the Julian date through the clipboard, and leaves
# by the exit button.
# Usage: smoke_x11.sh PATH_TO_ORBCONV
set -euo pipefail
program=$1
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && exec "$program") &
app_pid=$!

title="Программа перевода элементов орбиты и векторов КА в различные системы координат"
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "smoke: the main window did not appear"; exit 1; }
sleep 0.5

click() {  # window-relative pixel position
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}

# The date button sits at (16, 272) in the date panel at (0, 298); the Julian
# date field at (176, 96) in the same panel; the exit button at (800, 8) in
# the command panel at (0, 649).
click 31 585
click 252 406
xdotool key --window "$window" ctrl+a ctrl+c
sleep 0.3
jd=$(xclip -o -selection clipboard 2>/dev/null || true)
if [ "$jd" != "2451897.500" ]; then
  echo "smoke: the Julian date field shows '$jd', expected 2451897.500 for 19 December 2000"
  exit 1
fi

click 880 677
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "smoke: the exit button did not end the program"
  exit 1
fi
wait "$app_pid" && status=0 || status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "smoke: the program exited with status $status"; exit 1; }
echo "smoke: passed (Julian date $jd)"
