# Shared by the real-X tests: an X server (Xvfb) of our own, the program
# started in a fresh folder on the X11 platform plugin, and its main window
# found. Source it after setting `program`; it sets `work`, `window` and
# `app_pid` and cleans up on exit. With SMOKE_SCREENSHOTS set to a folder and
# `grab_screen` set, `screenshot NAME` saves the screen there as NAME.png.
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own: it picks a free display and writes its number, so
# tests running side by side never meet on one display, and it does not reset
# when its last client leaves (a reset refuses the next client for a moment,
# and the first client here is only a probe). It counts as started
# once a client has connected to it; a server that went away meanwhile (a
# display taken by another server at the same moment) is started again.
start_x_server() {
  local attempt
  for attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      if [ -s "$work/display" ]; then
        export DISPLAY=":$(head -n1 "$work/display")"
        xdotool getmouselocation >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null && return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
  done
  echo "smoke: no X server could be started"
  exit 1
}
unset QT_QPA_PLATFORM
start_x_server

(cd "$work" && exec "$program" 2>"$work/program.log") &
app_pid=$!

title="Программа перевода элементов орбиты и векторов КА в различные системы координат"
window=""
# A loaded machine may take its time.
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  kill -0 "$app_pid" 2>/dev/null && state="still running" || state="ended"
  kill -0 "$xvfb_pid" 2>/dev/null && server="running" || server="gone"
  echo "smoke: the main window did not appear on $DISPLAY (the program has $state, the X server is $server);"
  echo "its messages:"
  cat "$work/program.log"
  exit 1
fi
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
