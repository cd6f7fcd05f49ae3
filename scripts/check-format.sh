#!/usr/bin/env bash
# Checks that the tracked C and C++ sources are laid out as .clang-format
# says, changing nothing. Prints each file that differs and exits 1 if any
# does; `clang-format -i FILE` lays one out. The layout is that of Debian 12's
# clang-format 14: other versions break some lines differently.
# Usage: scripts/check-format.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
format=$(command -v clang-format-14 || command -v clang-format)

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
status=0
report=$("$format" --dry-run -Werror --style=file "${files[@]}" 2>&1) || status=$?
[ "$status" -eq 0 ] && exit 0

# Each misplaced line is reported as FILE:LINE:COLUMN: error: ...
differ=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [ -z "$differ" ]; then
  # clang-format itself failed (an unreadable file, a bad .clang-format).
  echo "$report" >&2
  exit "$status"
fi
echo "check-format.sh: not laid out as .clang-format says ($(wc -l <<<"$differ") files):" >&2
echo "$differ" >&2
exit 1
