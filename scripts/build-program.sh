#!/usr/bin/env bash
# Builds the program a player starts, and only that (the program, its media
# library and its assets), in its own tree: build-run/, Release, warnings as
# errors. The run command and the test command both build through here.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVALEN_WERROR=ON \
  -DCORVALEN_BUILD_TESTS=OFF -DCORVALEN_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --target corvalen
