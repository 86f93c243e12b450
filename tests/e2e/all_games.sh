#!/usr/bin/env bash
# Every game of the catalogue through the real Select Game dialog under Xvfb:
# File > Select Game, Home, then Down to the game, Return; the statistics
# question answered No; the new window shows its cards. Each game's window
# saves its own statistics section when it opens, and Exit saves the last one.
# The games, in catalogue order, come from corvalen-solve beside the program.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"
solve=$(dirname "$bin")/corvalen-solve
mapfile -t names < <("$solve" --list-games)
[ "${#names[@]}" -gt 0 ] || fail "no list of games from $solve"
last=$((${#names[@]} - 1))
start_xvfb 1024x768
use_home

ini_has_section() { grep -qxF "[$1]" "$ini"; }

"$bin" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(game_window) || fail "no window"
on=0  # Aces Square opens on a fresh home
for i in $(seq 0 "$last"); do
  menu_key f s
  other_window "Select Game" >/dev/null || fail "${names[$i]}: no Select Game dialog"
  sleep 0.3
  xdotool key Home
  for _ in $(seq "$i"); do xdotool key Down; done
  xdotool key Return
  if [ "$i" -ne "$on" ]; then
    answer n "${names[$i]}: no statistics question"
    old=$wid
    wid=$(game_window "$old") || fail "${names[$i]}: no new window"
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^Corvalen$' | grep -qx "$old" || break; sleep 0.1; done
  fi
  on=$i
  white=$(settled_white)
  echo "${names[$i]}: $white white pixels"
  [ "$white" -gt 3000 ] || fail "${names[$i]}: no cards on the table"
  ini_has_section "${names[$i]}" || fail "${names[$i]}: its window did not open (no statistics section saved)"
  [ "$(ini_value "${names[$i]}" 'Total Games')" = 0 ] ||
    fail "${names[$i]}: a deal was counted"
done

menu_key f x
answer n "no question on exit"
wait_exit "the program did not end"
grep -qx "Game=$last" "$ini" || fail "the last game, ${names[$last]}, was not saved"
echo "all games: ${#names[@]} opened through Select Game"
