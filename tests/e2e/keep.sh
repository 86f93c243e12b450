#!/usr/bin/env bash
# Options > Keep Deal on Exit in the real program under Xvfb: a deal of Golf,
# kept after every move, played three turns of the stock and then killed
# (kill -9) between moves. Started again, it shows the same table, Undo takes
# it back to the deal and Redo forward again; File > Exit answered No keeps
# it, counted as nothing. Started again, one more turn and the close box
# answered Yes keep it counted; dealt over at the next start, it counts once.
set -euo pipefail
bin=$1
closer=$2
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
use_home
write_defaults Game=11 KeepDeal=1
kept=$HOME/.config/Corvalen/KeptDeal.txt

moves() { sed -n 's/^Played=//p' "$kept" 2>/dev/null | wc -w; }
wait_moves() { # count
  for _ in $(seq 100); do
    [ -s "$kept" ] && [ "$(moves)" -eq "$1" ] && return 0
    sleep 0.05
  done
  fail "the kept deal holds $(moves) moves, not $1: $(cat "$kept" 2>/dev/null)"
}
# The window's picture now equals an earlier one.
same_as() { # name what
  settled_white >/dev/null
  local differ
  differ=$(compare -metric AE "$work/$1.png" "$work/shot.png" null: 2>&1 || true)
  echo "$2: $differ pixels differ from $1"
  [ "$differ" = 0 ] || fail "$2: the table is not as $1 ($differ pixels differ)"
}

launch "Golf"
wait_moves 0
eval "$(xdotool getwindowgeometry --shell "$wid")"
top=$((HEIGHT - 7845 / 15))
settled_white >/dev/null
cp "$work/shot.png" "$work/dealt.png"
# Three turns of the stock (pDeck at 3952, 4560 twips), each kept at once.
for k in 1 2 3; do
  xdotool mousemove --window "$wid" $((3952 / 15 + 36)) $((top + 4560 / 15 + 50)) click 1
  wait_moves "$k"
done
settled_white >/dev/null
cp "$work/shot.png" "$work/played.png"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
grep -q '^Counted=0$' "$kept" || fail "a deal kept during play says it was counted"
number=$(sed -n 's/^Number=//p' "$kept")

launch "Golf again"
same_as played "started again after the kill"
[ "$(moves)" -eq 3 ] || fail "the start changed the kept deal"
for k in 2 1 0; do
  menu_key g u
  wait_moves "$k"
done
same_as dealt "Undo three times"
for k in 1 2 3; do
  menu_key g o
  wait_moves "$k"
done
same_as played "Redo three times"

menu_key f x
answer n "no question on exit"
wait_exit "the program did not end"
grep -q '^Counted=0$' "$kept" || fail "the exit answered No counted the deal: $(cat "$kept")"
[ "$(moves)" -eq 3 ] || fail "the exit kept $(moves) moves"
[ "$(sed -n 's/^Number=//p' "$kept")" = "$number" ] || fail "the deal number changed"
[ "$(ini_value Golf 'Total Games')" = 0 ] || fail "No counted the deal in the statistics"

launch "Golf a third time"
same_as played "started again after File > Exit"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --window "$wid" $((3952 / 15 + 36)) $((HEIGHT - 7845 / 15 + 4560 / 15 + 50)) click 1
wait_moves 4
"$closer" "$wid"
answer y "no question at the close box"
wait_exit "the close box did not end the program"
grep -q '^Counted=1$' "$kept" || fail "the close box answered Yes did not say the deal was counted"
score=$(sed -n 's/^Score=//p' "$kept")
[ "$(sed -n 's/^CountedScore=//p' "$kept")" = "$score" ] || fail "the counted score is not the deal's"
[ "$(ini_value Golf 'Total Games')" = 1 ] && [ "$(ini_value Golf 'Total Points')" = "$score" ] ||
  fail "Yes did not count the deal: $(ini_value Golf 'Total Games') games, $(ini_value Golf 'Total Points') points"

launch "Golf a fourth time"
[ "$(moves)" -eq 4 ] || fail "the fourth start did not open the kept deal"
menu_key g d
for _ in $(seq 50); do [ "$(moves)" -eq 0 ] && break; sleep 0.1; done
[ "$(sed -n 's/^Number=//p' "$kept")" != "$number" ] || fail "Deal dealt the same number"
[ "$(ini_value Golf 'Total Games')" = 1 ] && [ "$(ini_value Golf 'Total Points')" = "$score" ] ||
  fail "the kept deal dealt over counted again: $(ini_value Golf 'Total Games') games, $(ini_value Golf 'Total Points') points"
menu_key f x
answer n
wait_exit
echo "keep: passed"
