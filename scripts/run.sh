#!/usr/bin/env bash
# Installs what is missing, builds Corvalen and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh run
bash scripts/build-program.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Corvalen is built (build-run/corvalen) but needs a graphical desktop to start: no DISPLAY is set." >&2
  exit 1
fi
exec build-run/corvalen
