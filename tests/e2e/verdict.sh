#!/usr/bin/env bash
# The verdict panel in the real window under Xvfb: for a fixed deal of each of
# the 25 games that the search decides within a few milliseconds, the program
# opens on it and the panel shows its verdict within 2 s of the start, painted
# on the window (dark text pixels in the panel's place).
set -euo pipefail
fixed=$2  # the program, dealing the orders it is given (fixed_deal_main.cpp)
deals=$3
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
use_home

passed=0
while IFS=$'\t' read -r index name expected order; do
  [[ $index == \#* ]] && continue
  write_defaults Game="$index"
  echo "$order" >"$work/deal.txt"
  "$fixed" "$work/deal.txt" >"$work/out.txt" 2>"$work/app.log" &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvalen$' | head -n1) || fail "$name: no window"
  for _ in $(seq 100); do grep -q '^panel ' "$work/out.txt" && grep -qE "^verdict [0-9]+ (Can|Cannot) be won" "$work/out.txt" && break; sleep 0.1; done
  line=$(grep -E "^verdict [0-9]+ (Can|Cannot) be won" "$work/out.txt" | head -n1) || fail "$name: no verdict shown ($(tr '\n' '|' <"$work/out.txt"))"
  read -r _ ms text <<<"$line"
  [ "$text" = "$expected" ] || fail "$name: the panel says \"$text\", not \"$expected\""
  [ "$ms" -le 2000 ] || fail "$name: the verdict showed $ms ms after the start"
  read -r _ x y w h < <(grep '^panel ' "$work/out.txt")
  sleep 0.2
  shot
  dark=$(convert "$work/shot.png" -crop "${w}x${h}+${x}+${y}" -colorspace Gray -threshold 40% -negate \
    -format '%[fx:int(mean*w*h)]' info:)
  [ "$dark" -gt 20 ] || fail "$name: nothing painted in the verdict panel ($dark dark pixels)"
  echo "$name: \"$text\" after $ms ms ($dark dark pixels in the panel)"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  passed=$((passed + 1))
done <"$deals"

[ "$passed" -eq 25 ] || fail "$passed games checked, not 25"
echo "verdict: 25 passed, 0 failed"
