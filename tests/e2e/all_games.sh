#!/usr/bin/env bash
# Every game of the catalogue through the real Select Game dialog under Xvfb:
# File > Select Game, Home, then Down to the game, Return; the statistics
# question answered No; the new window shows its cards. Each game's window
# saves its own statistics section when it opens, and Exit saves the last one.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768

export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME
export QT_QPA_PLATFORM=xcb
ini=$HOME/.config/Corvalen/Corvalen.ini
names=("Aces Square" "Auld Lang Syne" "Black Hole" "Block Ten" "Carpet" "Double Auld Lang Syne"
  "Double or Quits" "Doublets" "Easy Golf" "Five Piles" "Fourteen Out" "Golf" "Monte Carlo" "Nestor"
  "Pairs" "Pyramid" "Pyramid 2" "Quadrille" "Robert" "Suits" "Thirteens" "Treasure Trove" "Triangle"
  "Twenty One" "Vertical")

# The game window: the one large "Corvalen" window.
game_window() {
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '^Corvalen$' 2>/dev/null); do
      [ "$w" = "${1:-}" ] && continue
      width=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')
      [ "${width:-0}" -gt 500 ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# Waits for a window with this title other than the game window.
dialog() { # title
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      [ "$w" != "$wid" ] && return 0
    done
    sleep 0.1
  done
  return 1
}
# Pure white pixels (card faces) of the game window, once two shots agree.
white_pixels() {
  local last=-1 now
  for _ in $(seq 30); do
    import -window "$wid" "$work/shot.png"
    now=$(convert "$work/shot.png" -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.15
  done
  echo "$now"
}
ini_has_section() { grep -qxF "[$1]" "$ini"; }

"$bin" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(game_window) || fail "no window"
on=0  # Aces Square opens on a fresh home
for i in $(seq 0 24); do
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key alt+f
  sleep 0.3
  xdotool key s
  dialog "Select Game" || fail "${names[$i]}: no Select Game dialog"
  sleep 0.3
  xdotool key Home
  for _ in $(seq "$i"); do xdotool key Down; done
  xdotool key Return
  if [ "$i" -ne "$on" ]; then
    dialog Corvalen || fail "${names[$i]}: no statistics question"
    sleep 0.3
    xdotool key alt+n
    old=$wid
    wid=$(game_window "$old") || fail "${names[$i]}: no new window"
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^Corvalen$' | grep -qx "$old" || break; sleep 0.1; done
  fi
  on=$i
  white=$(white_pixels)
  echo "${names[$i]}: $white white pixels"
  [ "$white" -gt 3000 ] || fail "${names[$i]}: no cards on the table"
  ini_has_section "${names[$i]}" || fail "${names[$i]}: its window did not open (no statistics section saved)"
  [ "$(awk -v s="[${names[$i]}]" '$0==s{f=1;next} /^\[/{f=0} f && /^Total Games=/{print substr($0,13)}' "$ini")" = 0 ] ||
    fail "${names[$i]}: a deal was counted"
done

xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
dialog Corvalen || fail "no question on exit"
sleep 0.3
xdotool key alt+n
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
grep -qx 'Game=24' "$ini" || fail "the last game, Vertical, was not saved"
echo "all games: 25 opened through Select Game"
