#!/usr/bin/env bash
# The stock-and-waste games in the real program under Xvfb: each opens from
# Defaults/Game with its cards drawn, and clicks on its stock turn the cards
# until the empty-stock picture shows where the stock lay. Quadrille's empty
# foundations are drawn as bare frames.
# Usage: stock.sh CORVALEN
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768

# Opens the game of a catalogue index with a fresh home; sets wid and the
# window's menu bar height (the client area in twips starts below it).
open_game() { # index
  use_home "$work/home-$1"
  write_defaults Game="$1" Fade=0
  launch "game $1"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  menu=$((HEIGHT - 523))  # the client area is 7845 twips high
}

close_game() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

# The colour at a point given in client-area twips, as "r,g,b".
colour_at() { # left top
  shot
  convert "$work/shot.png" -crop "1x1+$(($1 / 15))+$(($2 / 15 + menu))" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

white_pixels() { shot; white_in; }

# Clicks the centre of a card place n times.
click_place() { # left top n
  local i
  for i in $(seq "$3"); do
    xdotool mousemove --window "$wid" $(($1 / 15 + 36)) $(($2 / 15 + 50 + menu)) click 1
    sleep 0.05
  done
  sleep 0.3
}

silver="192,192,192"
passed=0
check() { # name stock-left stock-top clicks-to-empty
  local before after
  before=$(white_pixels)
  [ "$before" -gt 4000 ] || fail "$1: cards not drawn ($before white pixels)"
  [ "$(colour_at $(($2 + 540)) $(($3 + 750)))" != "$silver" ] || fail "$1: the empty-stock picture shows at the deal"
  click_place "$2" "$3" "$4"
  after=$(colour_at $(($2 + 540)) $(($3 + 750)))
  [ "$after" = "$silver" ] || fail "$1: after $4 clicks the stock shows $after, not the empty-stock picture"
  passed=$((passed + 1))
}

open_game 18
check Robert 4200 1680 50
close_game

open_game 21
check "Treasure Trove" 1672 840 11
close_game

open_game 6
check "Double or Quits" 2992 1920 43
close_game

open_game 17
# An empty foundation: its frame, white on the default dark table, with the
# table colour inside.
edge=$(colour_at 4192 $((2280 + 750)))
inside=$(colour_at $((4192 + 540)) $((2280 + 750)))
table=$(colour_at 200 $((2280 + 750)))
[ "$edge" = "255,255,255" ] || fail "Quadrille: the empty foundation's frame is $edge"
[ "$inside" = "$table" ] || fail "Quadrille: inside the frame $inside, the table $table"
passed=$((passed + 1))
check Quadrille 2512 2280 51
close_game

echo "stock: $passed passed, 0 failed"
