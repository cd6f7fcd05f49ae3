#!/usr/bin/env bash
# A whole vector through the real X clipboard: six numbers put there by
# another program (xclip), pasted with Ctrl+V into the third field of the
# J2000 vector, read back field by field, then copied whole by the field's
# context menu entry «Копировать вектор».
# Usage: smoke_vector_paste.sh PATH_TO_ORBCONV [PATH_TO_GRAB_SCREEN]
set -euo pipefail
program=$1
grab_screen=${2:-}
source "$(dirname "$0")/smoke_common.sh"

numbers=(-2024.6587540630591775 6474.2 -12.5 -7123.123456789 1.5 2.5)
printf '%s\t%s\t%s\t%s\t%s\t%s\r\n' "${numbers[@]}" | xclip -selection clipboard
sleep 0.3

# Into the page "J2000" by keyboard alone: the epoch-time field at (176, 216)
# of the date panel at (0, 298), Tab to the date button, Tab to the page
# control's tab bar, Right twice from "ГИСК" to "J2000", Tab to X and on to Z.
click 252 526
keys Tab Tab Right Right Tab Tab Tab
keys ctrl+v
screenshot vector_pasted

# Each field's text in turn, from the focused one on.
expect_vector() {
  local k got
  for k in 0 1 2 3 4 5; do
    got=$(focused_text)
    if [ "$got" != "${numbers[$k]}" ]; then
      echo "smoke: J2000 field $((k + 1)) shows '$got' after $1, expected '${numbers[$k]}'"
      exit 1
    fi
    keys Tab
  done
}

keys shift+Tab shift+Tab  # back to X
expect_vector "the paste"

# «Копировать вектор», the fourth entry from the end of the field's context
# menu (after it «Вставить вектор», then «Открыть OPM…» and «Сохранить как
# OPM…»).
keys shift+Tab
keys Menu
screenshot vector_menu
keys Up Up Up Up Return
copied=$(xclip -o -selection clipboard 2>/dev/null || true)
expected=$(printf '%s\t%s\t%s\t%s\t%s\t%s' "${numbers[@]}")
if [ "$copied" != "$expected" ]; then
  echo "smoke: «Копировать вектор» put '$copied' on the clipboard, expected '$expected'"
  exit 1
fi

# The middle button pastes the X selection: a column of six other numbers
# into X, which sits at (12, 64) of the page, below the tab bar.
numbers=(7000.5 0 -0.001 0 7546.05 1e-3)
printf '%s\n' "${numbers[@]}" | xclip -selection primary
sleep 0.3
xdotool mousemove --window "$window" 425 405 click 2
sleep 0.3
screenshot vector_middle_button
expect_vector "the middle button's paste"

exit_by_button
echo "smoke: passed (the J2000 vector pasted and copied whole)"
