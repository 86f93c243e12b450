#!/usr/bin/env bash
# The column pair games in the real program under Xvfb: each opens as the game
# played last, draws its 52 cards, and a click on the foot of its first column
# picks it (grey face); Vertical's toolbar keeps its 759 pixels when the window
# grows, the table showing to its right. Each leaves by File > Exit.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024

export HOME=$work/home
unset XDG_CONFIG_HOME
export QT_QPA_PLATFORM=xcb
ini=$HOME/.config/Corvalen/Corvalen.ini
client_height=523  # 7845 twips

shot() { import -window "$wid" "$work/shot.png"; }
# Pure white pixels (card faces) in the last shot.
white_pixels() {
  convert "$work/shot.png" -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:
}
pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" -format '%[hex:u.p{0,0}]' info:; }
ini_value() { # section key
  awk -v s="[$1]" -v k="$2" '$0==s{f=1;next} /^\[/{f=0} f && index($0,k"=")==1{print substr($0,length(k)+2)}' "$ini"
}

# game index, name, client pixel in the middle of the foot of column 0
for row in "10:Fourteen Out:179 194" "7:Doublets:139 170" "13:Nestor:99 258" "24:Vertical:139 210"; do
  IFS=: read -r index name at <<<"$row"
  set -- $at
  mkdir -p "$(dirname "$ini")"
  printf '[Defaults]\nGame=%s\n' "$index" >"$ini"
  "$bin" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvalen$' | head -n1) || fail "$name: no window"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  menu=$((HEIGHT - client_height))  # the menu bar above the client area
  shot
  white=$(white_pixels)
  echo "$name: $white white pixels"
  [ "$white" -gt 100000 ] || fail "$name: cards not drawn ($white white pixels)"

  xdotool mousemove --window "$wid" "$1" $(($2 + menu)) click 1
  sleep 0.3
  shot
  after=$(white_pixels)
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

  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  # The statistics question: No.
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name '^Corvalen$' 2>/dev/null | grep -vc "^$wid\$" || true)" -gt 0 ] && break
    sleep 0.1
  done
  sleep 0.3
  xdotool key alt+n
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$name: program did not end"
  [ "$(ini_value Defaults Game)" = "$index" ] || fail "$name: game index not saved"
done

echo "columns: 4 passed, 0 failed"
