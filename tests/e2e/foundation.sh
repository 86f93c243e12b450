#!/usr/bin/env bash
# The foundation games in the real program under Xvfb with a fresh home
# directory: Auld Lang Syne opens as the game played last, the others through
# Select Game by the keyboard; each draws its cards and takes stock clicks,
# Redeal lays out the same table, and the last game is saved on Exit.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768

export HOME=$work/home
unset XDG_CONFIG_HOME
export QT_QPA_PLATFORM=xcb
ini=$HOME/.config/Corvalen/Corvalen.ini
mkdir -p "$(dirname "$ini")"
printf '[Defaults]\nGame=1\n' >"$ini"

ini_value() { # section key
  awk -v s="[$1]" -v k="$2" '$0==s{f=1;next} /^\[/{f=0} f && index($0,k"=")==1{print substr($0,length(k)+2)}' "$ini"
}

shot() { import -window "$wid" "$work/$1.png"; }
# Pure white pixels (card faces) in a screenshot.
white_in() { convert "$work/$1.png" -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:; }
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

keys() { xdotool windowfocus --sync "$wid" 2>/dev/null || true; for k in "$@"; do xdotool key "$k"; sleep 0.2; done; }

# The question box: a second window, answered with the button's access key.
answer() {
  local n=0
  for _ in $(seq 100); do
    n=$(xdotool search --onlyvisible --name '^Corvalen$' 2>/dev/null | grep -vc "^$wid\$" || true)
    [ "$n" -gt 0 ] && break
    sleep 0.1
  done
  [ "$n" -gt 0 ] || fail "no question asked"
  sleep 0.3
  xdotool key "alt+$1"
}

# File > Select Game, the catalogue index by Home and Down, No to the question.
select_game() { # index
  keys alt+f s
  timeout 10 xdotool search --sync --onlyvisible --name '^Select Game$' >/dev/null 2>&1 || fail "no Select Game dialog"
  sleep 0.4
  xdotool key Home
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  answer n
  local new=""
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --name '^Corvalen$' 2>/dev/null); do
      [ "$w" = "$wid" ] && continue
      width=$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')
      [ "${width:-0}" -gt 500 ] && new=$w
    done
    [ -n "$new" ] && break
    sleep 0.1
  done
  [ -n "$new" ] || fail "no window for game $1"
  wid=$new
  sleep 0.6
}

"$bin" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvalen$' | head -n1) || fail "no window"
sleep 0.6

# --- Auld Lang Syne: four aces and the first row; a row from the stock --------
shot auld
white=$(white_in auld)
echo "Auld Lang Syne: $white white pixels with 8 cards"
[ "$white" -gt 25000 ] || fail "Auld Lang Syne cards not drawn ($white)"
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
shot carpet
white=$(white_in carpet)
echo "Carpet: $white white pixels with 26 cards"
[ "$white" -gt 90000 ] || fail "Carpet cards not drawn ($white)"
hidden_at carpet 240 720 150 && fail "no stock"
for _ in $(seq 27); do click_twips 240 720; done
shot carpet-turned
hidden_at carpet-turned 240 720 150 || fail "the stock still shows after 27 turns"

# --- Double Auld Lang Syne: eight aces, empty columns; one row of eight -------
select_game 5
shot auld2
white=$(white_in auld2)
echo "Double Auld Lang Syne: $white white pixels with 8 cards"
[ "$white" -gt 25000 ] || fail "Double Auld Lang Syne cards not drawn ($white)"
click_twips 352 2280
shot auld2-row
more=$(white_in auld2-row)
[ "$more" -gt $((white + 25000)) ] || fail "the stock dealt no row of eight ($white, then $more)"

# --- Twenty One: 29 cards; four more deals hide the stock ---------------------
select_game 23
shot twenty
white=$(white_in twenty)
echo "Twenty One: $white white pixels with 29 cards"
[ "$white" -gt 100000 ] || fail "Twenty One cards not drawn ($white)"
hidden_at twenty 952 2400 30 && fail "no stock"
for _ in $(seq 4); do click_twips 952 2400; done
shot twenty-dealt
hidden_at twenty-dealt 952 2400 30 || fail "the stock still shows after the fifth deal"

keys alt+f x
answer n
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "program did not end"
[ "$(ini_value Defaults Game)" = "23" ] || fail "the last game was not saved"
echo "foundation games end to end: passed"
