#!/usr/bin/env bash
# Configures and builds orbconv into a build folder (default: build/).
# Configuring is quiet when it succeeds; when it fails, cmake's whole output
# (standard output and standard error) is shown and its exit status returned.
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "build.sh: configuring $build failed (cmake exit status $status)" >&2
  exit "$status"
fi
cmake --build "$build" -j"$(nproc)"
