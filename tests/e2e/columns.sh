#!/usr/bin/env bash
# The column pair games in the real program under Xvfb: each opens as the game
# played last, draws its 52 cards, and a click on the foot of its first column
# picks it (grey face); Vertical's toolbar keeps its 759 pixels when the window
# grows, the table showing to its right. Each leaves by File > Exit.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024
use_home
client_height=523  # 7845 twips

pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" -format '%[hex:u.p{0,0}]' info:; }

# game index, name, client pixel in the middle of the foot of column 0
for row in "10:Fourteen Out:179 194" "7:Doublets:139 170" "13:Nestor:99 258" "24:Vertical:139 210"; do
  IFS=: read -r index name at <<<"$row"
  set -- $at
  write_defaults Game="$index"
  launch "$name"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  menu=$((HEIGHT - client_height))  # the menu bar above the client area
  shot
  white=$(white_in)
  echo "$name: $white white pixels"
  [ "$white" -gt 100000 ] || fail "$name: cards not drawn ($white white pixels)"

  xdotool mousemove --window "$wid" "$1" $(($2 + menu)) click 1
  sleep 0.3
  shot
  after=$(white_in)
  [ "$after" -lt $((white - 3000)) ] || fail "$name: a click on the foot of column 0 did not pick it"

  if [ "$name" = Vertical ]; then
    y=$((menu + 25))  # the toolbar's lowest rows, below its buttons
    xdotool windowsize "$wid" 1000 "$HEIGHT"
    sleep 0.5
    shot
    bar=$(pixel 5 "$y")
    [ "$(pixel 755 "$y")" = "$bar" ] || fail "Vertical: the toolbar does not reach 759 pixels"
    [ "$(pixel 765 "$y")" != "$bar" ] || fail "Vertical: the toolbar grew with the window"
    [ "$(pixel 990 "$y")" != "$bar" ] || fail "Vertical: the toolbar grew with the window"
    echo "Vertical: toolbar $bar to x = 758, table from 759 in a 1000-pixel window"
  fi

  menu_key f x
  answer n "$name: no statistics question"
  wait_exit "$name: program did not end"
  [ "$(ini_value Defaults Game)" = "$index" ] || fail "$name: game index not saved"
done

echo "columns: 4 passed, 0 failed"
