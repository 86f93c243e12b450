#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs
# every test, then builds and runs the rules tests under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=$(nproc)

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALEN_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVALEN_WERROR=ON -DCORVALEN_SANITIZE=ON \
  -DCORVALEN_BUILD_APP=OFF -DCORVALEN_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
