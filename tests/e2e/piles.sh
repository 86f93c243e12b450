#!/usr/bin/env bash
# Five Piles and Suits in the real program under Xvfb: a stored last game opens
# the pile game, a click on the stock deals a row over the piles, and a back
# chosen in Options > Deck Back shows on the stock at once. File > Exit saves
# the game and the back.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768

export HOME=$work/home
unset XDG_CONFIG_HOME
export QT_QPA_PLATFORM=xcb
ini=$HOME/.config/Corvalen/Corvalen.ini

ini_value() { # section key
  awk -v s="[$1]" -v k="$2" '$0==s{f=1;next} /^\[/{f=0} f && index($0,k"=")==1{print substr($0,length(k)+2)}' "$ini"
}

shot() { import -window "$wid" "$work/shot.png"; }
# Pure white pixels (card faces) in the last shot.
white_pixels() {
  convert "$work/shot.png" -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:
}
pixel() { convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
# Shoots until two shots in a row show as many white pixels (the window has
# finished painting, however busy the machine); prints that count.
settled_white() {
  local last=-1 now
  for _ in $(seq 40); do
    shot
    now=$(white_pixels)
    [ "$now" = "$last" ] && { echo "$now"; return 0; }
    last=$now
    sleep 0.15
  done
  echo "$now"
}

# Waits for a second window of the program; prints its id.
other_window() { # title
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      [ "$w" != "$wid" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# game index, name, the stock's centre in client pixels (twips / 15 + 36, + 50),
# and a point of the first pile below its first card, covered by the second row
play() {
  local game=$1 name=$2 sx=$3 sy=$4 rx=$5 ry=$6
  rm -rf "$HOME"
  mkdir -p "$(dirname "$ini")"
  printf '[Defaults]\nGame=%s\nDeck=13\n' "$game" >"$ini"
  "$bin" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvalen$' | head -n1) || fail "$name: no window"
  sleep 0.5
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
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key alt+o
  sleep 0.3
  xdotool key d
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

  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  other_window "Corvalen" >/dev/null || fail "$name: no question on exit"
  sleep 0.3
  xdotool key alt+n
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$name: the program did not end"
  [ "$(ini_value Defaults Game)" = "$game" ] || fail "$name: the game index was not saved"
  [ "$(ini_value Defaults Deck)" = "0" ] || fail "$name: the chosen back was not saved"
  [ "$(ini_value "$name" 'Total Games')" = "0" ] || fail "$name: No counted the deal"
}

# Pile 0's first card ends at top + 1500 twips; the second row's, 360 lower.
play 9 "Five Piles" $((1800 / 15 + 36)) $((1200 / 15 + 50)) $((3120 / 15 + 36)) $(((1200 + 1500 + 180) / 15))
play 19 "Suits" $((2572 / 15 + 36)) $((960 / 15 + 50)) $((4132 / 15 + 36)) $(((960 + 1500 + 180) / 15))
echo "piles: 2 passed, 0 failed"
