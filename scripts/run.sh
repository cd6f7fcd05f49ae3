#!/usr/bin/env bash
# Installs what is missing, builds and starts orbconv.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "orbconv: no display found; to run it on a virtual one: xvfb-run -a -s '-screen 0 1280x1024x24' $root/build/app/orbconv"
  exit 1
fi
exec "$root/build/app/orbconv" "$@"
