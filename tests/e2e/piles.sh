#!/usr/bin/env bash
# Five Piles and Suits in the real program under Xvfb: a stored last game opens
# the pile game, a click on the stock deals a row over the piles, and a back
# chosen in Options > Deck Back shows on the stock at once. File > Exit saves
# the game and the back.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768

pixel() { convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }

# game index, name, the stock's centre in client pixels (twips / 15 + 36, + 50),
# and a point of the first pile below its first card, covered by the second row
play() {
  local game=$1 name=$2 sx=$3 sy=$4 rx=$5 ry=$6
  rm -rf "$work/home"
  use_home
  write_defaults Game="$game" Deck=13
  launch "$name"
  # The table starts below the menu bar and the toolbar.
  local top
  top=$(( $(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p') - 7845 / 15 ))
  sy=$((sy + top))
  ry=$((ry + top))

  local dealt back ground
  dealt=$(settled_white)
  back=$(pixel "$sx" "$sy")
  ground=$(pixel "$rx" "$ry")
  [ "$dealt" -gt 15000 ] || fail "$name: the first row is not drawn ($dealt white pixels)"

  xdotool mousemove --window "$wid" "$sx" "$sy" click 1
  sleep 0.2
  settled_white >/dev/null
  local row
  row=$(pixel "$rx" "$ry")
  echo "$name: below the first row $ground after the deal, $row after a stock click"
  [ "$row" != "$ground" ] || fail "$name: a click on the stock dealt no row"

  # Options > Deck Back, the first back (at 240, 600 twips in the dialog), OK.
  menu_key o d
  local dialog
  dialog=$(other_window "Select a Deck Back") || fail "$name: no Deck Back dialog"
  sleep 0.4
  xdotool mousemove --window "$dialog" 52 90 click 1
  sleep 0.2
  xdotool key Return
  sleep 0.5
  shot
  local chosen
  chosen=$(pixel "$sx" "$sy")
  echo "$name: stock pixel $back before, $chosen after choosing back 0"
  [ "$chosen" != "$back" ] || fail "$name: the stock did not take the chosen back"

  menu_key f x
  answer n "$name: no question on exit"
  wait_exit "$name: the program did not end"
  [ "$(ini_value Defaults Game)" = "$game" ] || fail "$name: the game index was not saved"
  [ "$(ini_value Defaults Deck)" = "0" ] || fail "$name: the chosen back was not saved"
  [ "$(ini_value "$name" 'Total Games')" = "0" ] || fail "$name: No counted the deal"
}

# Pile 0's first card ends at top + 1500 twips; the second row's, 360 lower.
play 9 "Five Piles" $((1800 / 15 + 36)) $((1200 / 15 + 50)) $((3120 / 15 + 36)) $(((1200 + 1500 + 180) / 15))
play 19 "Suits" $((2572 / 15 + 36)) $((960 / 15 + 50)) $((4132 / 15 + 36)) $(((960 + 1500 + 180) / 15))
echo "piles: 2 passed, 0 failed"
