#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's own C++
# sources (those git tracks that the build compiles), with the compile
# commands of a build folder (default build/, as scripts/build.sh makes it).
# Prints each warning once, with its source line, then the count of warnings
# per check. Not part of CI: the count is a measure, not a gate.
# Usage: scripts/tidy.sh [BUILD_DIR] [extra clang-tidy arguments...]
#   e.g. scripts/tidy.sh build --checks='-*,performance-*'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || {
  echo "tidy.sh: no clang-tidy: install it with apt-get install clang-tidy" >&2
  exit 2
}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: no $build/compile_commands.json: build first (scripts/build.sh $build)" >&2
  exit 2
fi
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

# The tracked sources the build compiles; generated ones (moc, uic) stay out.
mapfile -t sources < <(python3 "$root/scripts/tidy_sources.py" "$build/compile_commands.json" "$root")
# Warnings in the project's own headers count; those of Qt, ERFA and the
# generated ui_*.h of the build folder do not.
folders=$(git -C "$root" ls-files '*.h' | cut -d/ -f1 | sort -u | paste -sd'|')
header_filter="^$root/($folders)/"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${sources[@]}" |
  xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet --header-filter="$header_filter" \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-unknown-attributes "$@" >"$log" 2>/dev/null || true
python3 "$root/scripts/tidy_report.py" "$log"
