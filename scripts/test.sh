#!/usr/bin/env bash
# Installs what is missing, builds the program as the run command does, builds
# everything else with warnings as errors, runs every test, then builds and
# runs the rules tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the window tests that start searches on the worker thread under
# ThreadSanitizer.
# Ends with one summary line; the exit status is 0 only when all passed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh test || exit 1
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

summary=()
failed=0

build() { # NAME COMMAND...
  if "${@:2}"; then summary+=("$1 built"); else summary+=("$1 BUILD FAILED"); failed=1; return 1; fi
}

run_tests() { # NAME DIR CTEST-ARGS...
  local name=$1 dir=$2 log line total bad
  shift 2
  log=$(mktemp)
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log"
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$line" ]; then
    summary+=("$name: NONE RAN"); failed=1; return
  fi
  total=${line##* out of }
  bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  if [ "$bad" -eq 0 ]; then summary+=("$name $total passed"); else summary+=("$name $bad of $total FAILED"); failed=1; fi
}

build "program (Release)" bash scripts/build-program.sh

if build "tests" bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALEN_WERROR=ON; then
  run_tests "unit" build -L unit
  run_tests "deal search against the outside solver" build -L oracle
  run_tests "Qt" build -L qt
  run_tests "end-to-end" build -L e2e
  run_tests "install and package" build -L install
fi

if build "sanitizer tests" bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVALEN_WERROR=ON \
    -DCORVALEN_SANITIZE=ON -DCORVALEN_BUILD_APP=OFF -DCORVALEN_BUILD_BENCH=OFF; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_tests "unit under ASan+UBSan" build-asan -L unit
fi

# Qt itself is not built with ThreadSanitizer: tests/qt/tsan.supp leaves out
# what it cannot see into.
tsan=-fsanitize=thread
if build "ThreadSanitizer tests" bash -c "cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVALEN_WERROR=ON -DCORVALEN_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=$tsan -DCMAKE_C_FLAGS=$tsan \
    -DCMAKE_EXE_LINKER_FLAGS=$tsan -DCMAKE_SHARED_LINKER_FLAGS=$tsan -DCMAKE_MODULE_LINKER_FLAGS=$tsan >/dev/null \
    && cmake --build build-tsan --target qt_verdict_tests"; then
  TSAN_OPTIONS="suppressions=$PWD/tests/qt/tsan.supp halt_on_error=0" \
    run_tests "verdict window tests under ThreadSanitizer" build-tsan -R '^qt_verdict_tests$'
fi

result="all passed"
[ "$failed" -eq 0 ] || result="FAILED"
printf -v joined '%s; ' "${summary[@]}"
echo "Summary: ${joined%; } -- $result"
exit "$failed"
