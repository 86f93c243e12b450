#!/usr/bin/env bash
# The foundation games in the real program under Xvfb with a fresh home
# directory: Auld Lang Syne opens as the game played last, the others through
# Select Game by the keyboard; each draws its cards and takes stock clicks,
# Redeal lays out the same table, and the last game is saved on Exit.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
use_home
write_defaults Game=1

pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
same_shots() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = "0" ]; }

# The window's client area lies below its menu bar: twips to window pixels.
client_top() { eval "$(xdotool getwindowgeometry --shell "$wid")"; echo $((HEIGHT - 7845 / 15)); }
click_twips() { # left top: the middle of a card placed there
  local y0
  y0=$(client_top)
  xdotool mousemove --window "$wid" $(($1 / 15 + 36)) $((y0 + $2 / 15 + 50)) click 1
  sleep 0.15
}
# A point of the table shows its background: what the same row shows at x.
background_at() { # shot x-pixel y-pixel-in-client background-x
  local y0
  y0=$(client_top)
  [ "$(pixel "$1" "$2" $((y0 + $3)))" = "$(pixel "$1" "$4" $((y0 + $3)))" ]
}
# The middle of a card place shows the background.
hidden_at() { background_at "$1" $(($2 / 15 + 36)) $(($3 / 15 + 50)) "$4"; }

# A shot of the table, which shows more white than the least for its cards;
# sets white.
cards_drawn() { # shot game cards least
  shot "$1"
  white=$(white_in "$1")
  echo "$2: $white white pixels with $3 cards"
  [ "$white" -gt "$4" ] || fail "$2 cards not drawn ($white)"
}
# The stock shows at its place until so many clicks on it have used it up.
stock_used_up() { # shot left top background-x clicks failure
  hidden_at "$1" "$2" "$3" "$4" && fail "no stock"
  for _ in $(seq "$5"); do click_twips "$2" "$3"; done
  shot "$1-used"
  hidden_at "$1-used" "$2" "$3" "$4" || fail "$6"
}

keys() { xdotool windowfocus --sync "$wid" 2>/dev/null || true; for k in "$@"; do xdotool key "$k"; sleep 0.2; done; }

# File > Select Game, the catalogue index by Home and Down, No to the question.
select_game() { # index
  keys alt+f s
  timeout 10 xdotool search --sync --onlyvisible --name '^Select Game$' >/dev/null 2>&1 || fail "no Select Game dialog"
  sleep 0.4
  xdotool key Home
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  answer n
  wid=$(game_window "$wid") || fail "no window for game $1"
  sleep 0.6
}

launch
sleep 0.1  # a little longer: Redeal's shot must match the first one

# --- Auld Lang Syne: four aces and the first row; a row from the stock --------
cards_drawn auld "Auld Lang Syne" 8 25000
# The second row lies 240 twips lower: its cards show below the first row's.
below_first_row=$((2760 / 15 + 92))
background_at auld $((3352 / 15 + 36)) $below_first_row 20 || fail "a second row before the stock dealt one"
click_twips 1920 2520
shot auld-row
background_at auld-row $((3352 / 15 + 36)) $below_first_row 20 && fail "the stock dealt no row"
keys alt+g r
shot auld-redeal
same_shots auld auld-redeal || fail "Redeal did not lay out the same table"

# --- Carpet: twenty cards; the whole stock turned hides it --------------------
select_game 4
cards_drawn carpet "Carpet" 26 90000
stock_used_up carpet 240 720 150 27 "the stock still shows after 27 turns"

# --- Double Auld Lang Syne: eight aces, empty columns; one row of eight -------
select_game 5
cards_drawn auld2 "Double Auld Lang Syne" 8 25000
click_twips 352 2280
shot auld2-row
more=$(white_in auld2-row)
[ "$more" -gt $((white + 25000)) ] || fail "the stock dealt no row of eight ($white, then $more)"

# --- Twenty One: 29 cards; four more deals hide the stock ---------------------
select_game 23
cards_drawn twenty "Twenty One" 29 100000
stock_used_up twenty 952 2400 30 4 "the stock still shows after the fifth deal"

keys alt+f x
answer n
wait_exit
[ "$(ini_value Defaults Game)" = "23" ] || fail "the last game was not saved"
echo "foundation games end to end: passed"
