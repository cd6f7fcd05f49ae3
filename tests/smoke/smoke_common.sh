# Shared by the real-X tests: an X server (Xvfb) of our own, the program
# started in a fresh folder on the X11 platform plugin, and its main window
# found. Source it after setting `program`; it sets `work`, `window` and
# `app_pid` and cleans up on exit. With SMOKE_SCREENSHOTS set to a folder and
# `grab_screen` set, `screenshot NAME` saves the screen there as NAME.png.
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
# The server picks a free display and writes its number: tests running side
# by side never meet on one display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "smoke: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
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

keys() {
  xdotool key --window "$window" --delay 50 "$@"
  sleep 0.3
}

# The text of the focused field, through the clipboard.
focused_text() {
  keys ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null || true
}

screenshot() {
  if [ -n "${SMOKE_SCREENSHOTS:-}" ] && [ -n "${grab_screen:-}" ]; then
    mkdir -p "$SMOKE_SCREENSHOTS"
    "$grab_screen" "$SMOKE_SCREENSHOTS/$1.png" || echo "smoke: no screenshot $1"
  fi
}

# Leaves by the exit button, at (800, 8) in the command panel at (0, 649),
# and checks that the program ends with status 0.
exit_by_button() {
  click 880 677
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "smoke: the exit button did not end the program"
    exit 1
  fi
  local status
  wait "$app_pid" && status=0 || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || { echo "smoke: the program exited with status $status"; exit 1; }
}
