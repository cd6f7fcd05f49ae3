#!/usr/bin/env bash
# The real program on Xvfb, one core: a million ask-to-j2000 rows put on the
# X clipboard by xclip, pasted into the table window with Ctrl+V (through
# the X11 clipboard, as from a spreadsheet) and converted with Ctrl+Enter.
# Prints the program's peak resident memory, and its CPU time for the paste
# and the conversion together, then copies the results back and counts them.
# XCLIP_TARGET=text/plain\;charset=utf-8 offers the text as spreadsheets and
# browsers do, beside UTF8_STRING alone (xclip's default).
# Usage: bench/table/x11_paste.sh BUILD_DIR [ROWS]
set -euo pipefail
build=$(realpath "$1")
rows=${2:-1000000}
work=$(mktemp -d)
display=":$((500 + RANDOM % 400))"
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${clip_pid:-}" ] && kill "$clip_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bench/batch/batch_make_rows" "$rows" > "$work/rows.txt"
(cd "$work" && exec taskset -c 0 "$build/app/orbconv") &
app_pid=$!
main=""
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --name "^Программа перевода" 2>/dev/null | head -n1 || true)
  [ -n "$main" ] && break
  sleep 0.1
done
sleep 0.5
xdotool mousemove --window "$main" 352 677 click 1
sleep 1
table=$(xdotool search --onlyvisible --name "^Перевод таблицы\$" | head -n1)
xclip -selection clipboard ${XCLIP_TARGET:+-t "$XCLIP_TARGET"} < "$work/rows.txt" &
clip_pid=$!
sleep 0.5

cpu() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
ticks=$(getconf CLK_TCK)
before=$(cpu)
xdotool windowfocus "$table"
sleep 0.2
xdotool key --window "$table" ctrl+v
# The conversion starts once the paste is in; wait for the CPU to settle.
sleep 1
xdotool key --window "$table" ctrl+Return
last=-1
while true; do
  sleep 1
  now=$(cpu)
  [ "$now" = "$last" ] && break
  last=$now
done
after=$(cpu)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
# The results back through the clipboard: every row converted.
xdotool key --window "$table" ctrl+c
sleep 3
copied=$(xclip -o -selection clipboard 2>/dev/null | wc -l)
echo "rows: $rows, result lines copied back: $((copied - 1))"
echo "peak resident memory: $((peak / 1024)) MiB"
echo "CPU time, paste and conversion: $(awk -v a="$before" -v b="$after" -v t="$ticks" 'BEGIN {printf "%.2f", (b - a) / t}') s"
