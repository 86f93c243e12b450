#!/usr/bin/env bash
# Installs what is missing, builds Corvalen and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
exec build/corvalen
