#!/usr/bin/env bash
# Start-up of the installed program against the same program in its build
# tree: the build is installed into a temporary prefix (with a blank in its
# name), then bench/startup.py times both in one interleaved batch beside its
# yardstick.
# Usage: bench/installed_startup.sh BUILD-DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/installed prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
python3 "$(dirname "$0")/startup.py" "$build" "$runs" --program "$build/corvalen" --program "$prefix/bin/corvalen"
