#!/usr/bin/env bash
# The screen check counts the screen's own pixels: at 200 % a 1280-pixel-wide
# screen (640 wide to Qt) starts the program, its window at the largest size
# that fits, the table scaled down and drawn; a screen exactly 640 pixels wide
# is refused with the message, and nothing is saved.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

# --- 1280 x 1024 at 200 % ----------------------------------------------------
start_xvfb 1280x1024
use_home
QT_SCALE_FACTOR=2 launch "200 %"
wid=$(game_window) || fail "200 %: no game window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window at 200 %: ${WIDTH}x${HEIGHT} at $X,$Y"
# The game's own window is 759 logical pixels wide, 1518 here: too wide for
# the screen, so it opens at the screen's width or less, all of it on it.
[ "$WIDTH" -le 1280 ] && [ "$WIDTH" -gt 1000 ] || fail "200 %: window $WIDTH wide"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ] || fail "200 %: window off the screen"
white=$(settled_white)
echo "white pixels at 200 %: $white"
# Sixteen faces of about 120 x 170 device pixels: far more white than at 100 %.
[ "$white" -gt 120000 ] || fail "200 %: cards not drawn at the scale ($white white pixels)"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
rm -f "$work/display"

# --- exactly 640 pixels wide ---------------------------------------------------
start_xvfb 640x480
rm -rf "$HOME"
use_home
before=$(cat "$ini")
launch "640 wide"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -lt 500 ] || fail "640 wide: a game window opened"
sleep 0.3
xdotool key Return
wait_exit "640 wide: the program did not end after the message"
[ "$(cat "$ini")" = "$before" ] || fail "640 wide: the settings were written"
echo "scaled start passed"
