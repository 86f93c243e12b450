#!/usr/bin/env bash
# Pyramid under Xvfb: one double click on the stock card, as the windowing
# system reports it, moves that card onto the waste. Checked by comparing the
# waste's area afterwards with the stock's area before: the same plain face,
# though the first click picked it. A stock king is taken away by the first
# click, so on a mismatch the next deal is tried, up to three.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
use_home
write_defaults Game=15
launch
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The client area is 11385 x 7845 twips (759 x 523 pixels) under the menu bar.
menu=$((HEIGHT - 523))
[ "$menu" -ge 0 ] && [ "$WIDTH" -eq 759 ] || fail "unexpected window size ${WIDTH}x${HEIGHT}"
top=$((menu + 64))  # both piles at 960 twips; stock card at 8332, waste at 9532
stock_x=555
waste_x=635

# A card's face without its corners, where the table's gradient shows.
face() { # image x out
  convert "$1" -crop "64x92+$(($2 + 4))+$((top + 4))" +repage "$3"
}

moved=0
for deal in 1 2 3; do
  import -window "$wid" "$work/before.png"
  face "$work/before.png" "$stock_x" "$work/stock.png"
  xdotool mousemove --window "$wid" $((stock_x + 36)) $((top + 50)) click --repeat 2 --delay 80 1
  sleep 0.5
  import -window "$wid" "$work/after.png"
  face "$work/after.png" "$waste_x" "$work/waste.png"
  diff=$(compare -metric AE "$work/stock.png" "$work/waste.png" null: 2>&1 || true)
  echo "deal $deal: $diff pixels differ between the stock card before and the waste after"
  if [ "$diff" = "0" ]; then moved=1; break; fi
  menu_key g d
  sleep 0.5
done
[ "$moved" = 1 ] || fail "a double click did not move the stock card onto the waste"
echo "pyramids: 1 passed, 0 failed"
