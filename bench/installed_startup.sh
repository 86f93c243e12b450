#!/usr/bin/env bash
# Start-up of the installed program against the same program in its build
# tree: the build is installed into a temporary prefix, then both are started
# in turn under Xvfb, each run with a fresh home directory, and window_timer
# times each to its window being mapped and first drawn. Prints the medians.
# Usage: bench/installed_startup.sh BUILD-DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-21}
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

prefix="$work/installed prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
display=""
for n in $(seq 171 210); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
unset XDG_CONFIG_HOME
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

declare -A program=([build tree]="$build/corvalen" [installed]="$prefix/bin/corvalen")
once() { # NAME
  local home
  home=$(mktemp -d "$work/home.XXXX")
  HOME=$home XDG_RUNTIME_DIR=$home timeout 20 "$build/bench/window_timer" "${program[$1]}"
  rm -rf "$home"
}
for name in "build tree" installed; do once "$name" >/dev/null; done  # warm the file cache
for i in $(seq "$runs"); do
  for name in "build tree" installed; do echo "$name $(once "$name")"; done
done >"$work/times"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "start-up to the window mapped and first drawn, $runs runs each, fresh home, Xvfb (ms)"
for name in "build tree" installed; do
  mapped=$(grep "^$name " "$work/times" | awk '{ print $(NF-1) }' | median)
  drawn=$(grep "^$name " "$work/times" | awk '{ print $NF }' | median)
  printf '  %-10s  mapped %6.1f  drawn %6.1f\n' "$name" "$mapped" "$drawn"
done
