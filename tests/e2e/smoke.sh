#!/usr/bin/env bash
# The real program under Xvfb with a fresh home directory: it opens, draws the
# cards, takes clicks, and leaves as a player leaves it (File > Exit by its
# access keys, and the window's close request), with the statistics question
# answered each way. Afterwards the INI file must hold the game and statistics.
set -euo pipefail
bin=$1
closer=$2
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
use_home

# Count of pure white pixels (card faces) in a screenshot of the window.
white_pixels() { shot; white_in; }

# --- Run 1: first start opens Aces Square; File > Exit, answer Yes -------------
launch
white=$(white_pixels)
echo "white pixels with 16 cards: $white"
[ "$white" -gt 40000 ] || fail "cards not drawn ($white white pixels)"
cp "$work/shot.png" "${SMOKE_SHOT:-/dev/null}" 2>/dev/null || true

# Click the first card that is not an ace: it turns grey (picked).
geometry=$(xdotool getwindowgeometry --shell "$wid")
eval "$geometry"
picked=0
for pos in "259 200" "339 200" "419 200" "499 200"; do
  set -- $pos
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.3
  after=$(white_pixels)
  if [ "$after" -lt $((white - 3000)) ]; then picked=1; break; fi
done
[ "$picked" = 1 ] || fail "a click on a card did not pick it"
echo "white pixels after picking a card: $after"

menu_key f x
answer y
wait_exit
[ -f "$ini" ] || fail "no INI file"
[ "$(ini_value Defaults Game)" = "0" ] || fail "game index not saved"
[ "$(ini_value 'Aces Square' 'Total Games')" = "1" ] || fail "Yes did not count the deal"

# --- Run 2: a hand-edited last game opens Golf; close box, answer No ----------
# Hand edits above and around the statistics survive the program's saves.
sed -i 's/^Game=0$/Game=11/' "$ini"
sed -i '1i ; edited by hand' "$ini"
sed -i 's|^\[Defaults\]$|[Defaults]\nSong=/home/me/Music/12" single.mid\nWeb=https://example.com/page?a=1;b=2|' "$ini"
printf '\n[Easy Golf]\nTotal Games=250\nTotal Points=7000\n' >>"$ini"
launch
white=$(white_pixels)
[ "$white" -gt 60000 ] || fail "Golf cards not drawn ($white)"
"$closer" "$wid"
answer n
wait_exit
[ "$(ini_value Defaults Game)" = "11" ] || fail "close box did not save the game index"
[ "$(ini_value Golf 'Total Games')" = "0" ] || fail "No counted the deal"
[ "$(ini_value 'Aces Square' 'Total Games')" = "1" ] || fail "other statistics changed"
[ "$(ini_value 'Easy Golf' 'Total Games')" = "250" ] || fail "a section after a stray quote was lost"
[ "$(ini_value Defaults Song)" = '/home/me/Music/12" single.mid' ] || fail "the song path changed"
[ "$(ini_value Defaults Web)" = 'https://example.com/page?a=1;b=2' ] || fail "the web address was cut"
[ "$(head -n1 "$ini")" = "; edited by hand" ] || fail "the comment was dropped"

# --- Run 3: close box, answer Yes ---------------------------------------------
launch
"$closer" "$wid"
answer y
wait_exit
[ "$(ini_value Golf 'Total Games')" = "1" ] || fail "close box with Yes did not count the deal"

# --- Run 4: File > Select Game, choose Black Hole, count the deal left --------
launch  # Golf, the game played last
menu_key f s
timeout 10 xdotool search --sync --onlyvisible --name '^Select Game$' >/dev/null 2>&1 ||
  [ "$(xdotool search --onlyvisible --name '^Corvalen$' | grep -vc "^$wid\$")" -gt 0 ] || fail "no Select Game dialog"
sleep 0.5
xdotool type --delay 60 "Bl"
xdotool key Return
answer y
# The Black Hole window replaces the Golf one: the one large window left.
wid=$(game_window "$wid") || fail "no new game window"
sleep 0.5
[ "$(ini_value Golf 'Total Games')" = "2" ] || fail "switching with Yes did not count the Golf deal"
[ "$(ini_value 'Black Hole' 'Total Games')" = "0" ] || fail "the new game's first deal was counted"
menu_key f x
answer n
wait_exit
[ "$(ini_value Defaults Game)" = "2" ] || fail "the switched-to game was not saved"

echo "smoke: 1 passed, 0 failed"
