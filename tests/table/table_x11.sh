#!/usr/bin/env bash
# Runs the real program on an X server (Xvfb) with the X11 platform plugin:
# presses «Таблица…» with a real mouse click, puts three rows on the X
# clipboard with xclip, pastes them with Ctrl+V, converts with Ctrl+Enter,
# copies the results back with Ctrl+C and compares them with orbconv-batch's
# output for the same rows, two of which have a tab at an end as spreadsheets
# copy an empty first or last column; then presses «Таблица…» again and
# copies once more: the results are still there.
# Usage: table_x11.sh PATH_TO_ORBCONV PATH_TO_ORBCONV_BATCH
set -euo pipefail
program=$1
batch=$2
source "$(dirname "$0")/../smoke/smoke_common.sh"
main=$window

find_window() {  # exact title
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# «Таблица…» sits at (272, 8), 160 x 40, in the command panel at (0, 649).
xdotool mousemove --window "$main" 352 677 click 1
table=$(find_window "Перевод таблицы")
[ -n "$table" ] || { echo "table: the table window did not appear after «Таблица…»"; exit 1; }
sleep 0.5

rows=$'\t2024-03-01T12:00:00.25\t6678.137\t0\t0\t0\t7725.76\t0\n2000-01-01\t42164.2\t100.5\t-12.75\t-7.3\t3074.66\t0.25\t\n1987-12-31T23:59:59.999Z\t-4132.8705\t5620.3312\t-1312.005\t-3.1234e3\t-2876.25\t5511.125\n'
printf '%s' "$rows" | xclip -selection clipboard
sleep 0.3

focus_table() {
  xdotool windowfocus --sync "$table" 2>/dev/null || xdotool windowfocus "$table"
  sleep 0.3
}
copy_results() {
  printf '' | xclip -selection clipboard
  xdotool key --window "$table" ctrl+c
  sleep 0.5
  xclip -o -selection clipboard 2>/dev/null || true
}

focus_table
xdotool key --window "$table" ctrl+v
sleep 0.5
xdotool key --window "$table" ctrl+Return
sleep 1
copied=$(copy_results)

# The batch converter on the same rows; its first column is the date.
header=$'X, [км]\tY, [км]\tZ, [км]\tVx, [м/с]\tVy, [м/с]\tVz, [м/с]'
expected=$header$'\n'$(printf '%s' "$rows" | "$batch" ask-to-j2000 --output tsv | cut -f2- )
check_copy() {  # what
  if [ "$copied" != "$expected" ]; then
    echo "table: $1: the copied results differ from orbconv-batch's"
    echo "--- copied"; printf '%s\n' "$copied"
    echo "--- expected"; printf '%s\n' "$expected"
    exit 1
  fi
}
check_copy "after the conversion"

# «Таблица…» again, the main window raised above the table window: the
# settings are the same, so the results stay.
xdotool windowraise "$main"
sleep 0.3
xdotool mousemove --window "$main" 352 677 click 1
sleep 0.5
focus_table
copied=$(copy_results)
check_copy "after «Таблица…» was pressed again"

# Leave by the exit button at (800, 8) in the command panel, the main window
# raised above the table window first.
xdotool windowraise "$main"
sleep 0.3
exit_by_button
echo "table: passed (three rows through the X clipboard, digit for digit with orbconv-batch, kept when «Таблица…» is pressed again)"
