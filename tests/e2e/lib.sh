# Shared by the end-to-end scripts: a work folder removed at the end (with the
# program, a watcher and Xvfb, if started), fail, an Xvfb on a display it picks
# itself, and what the scripts do with the program: its home and INI file, its
# windows, menus and questions, and screenshots of its cards. Scripts run side
# by side: each has its own display, home and runtime folder, and reaches no
# session bus, so that nothing of one is seen by another.
work=$(mktemp -d)
trap 'kill ${app_pid:-} ${watch_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# Qt keeps its runtime files there, by default in one /tmp/runtime-$USER for all.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# The program's own last words go with a failure.
fail() {
  echo "FAIL: $*"
  if [ -s "$work/app.log" ]; then echo "--- the program's output:"; tail -n 30 "$work/app.log"; fi
  exit 1
}

start_xvfb() { # WIDTHxHEIGHT
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb started on no display"
  export DISPLAY=:$(head -n1 "$work/display")
  export QT_QPA_PLATFORM=xcb  # the program draws on it
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "Xvfb on $DISPLAY does not answer"
}

# The program's settings under a fresh home (by default $work/home); ini is
# its INI file, holding only Animations=0: moves are not animated, so that a
# screenshot right after a click shows the table as it stands (a script about
# the animations sets Animations=1).
use_home() { # [dir]
  export HOME=${1:-$work/home}
  mkdir -p "$HOME"
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
  ini=$HOME/.config/Corvalen/Corvalen.ini
  [ -f "$ini" ] || write_defaults
}

# An INI file holding only these Defaults (and Animations=0 unless given).
write_defaults() { # key=value...
  mkdir -p "$(dirname "$ini")"
  { echo '[Defaults]'; printf '%s\n' "$@"; printf '%s\n' "$@" | grep -q '^Animations=' || echo 'Animations=0'; } >"$ini"
}

# Read a value from the INI file: the key's line in its section.
ini_value() { # section key
  awk -v s="[$1]" -v k="$2" '$0==s{f=1;next} /^\[/{f=0} f && index($0,k"=")==1{print substr($0,length(k)+2)}' "$ini"
}

# Starts the program ($bin) and waits for its window: app_pid, wid.
launch() { # [name for the failure message]
  "$bin" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvalen$' | head -n1) || fail "${1:+$1: }no window"
  sleep 0.5
}

# Waits for the program to end.
wait_exit() { # [failure message]
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "${1:-program did not end}"
}

# The game window: the one large "Corvalen" window, other than the one given.
game_window() { # [window to pass over]
  local w width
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

# Waits for a window with this title other than the game window; prints its id.
other_window() { # title
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      [ "$w" != "$wid" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# The question box: once it shows, answered with the button's access key (the
# modal box has the keyboard focus).
answer() { # key [failure message]
  other_window Corvalen >/dev/null || fail "${2:-no question asked}"
  sleep 0.3
  xdotool key "alt+$1"
}

# A menu item by its access keys: Alt and the menu's, then the item's.
menu_key() { # menu item
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key "alt+$1"
  sleep 0.3
  xdotool key "$2"
}

# A screenshot of the game window, $work/NAME.png.
shot() { # [name, by default shot]
  import -window "$wid" "$work/${1:-shot}.png"
}

# Pure white pixels (card faces) in a screenshot.
white_in() { # [name, by default shot]
  convert "$work/${1:-shot}.png" -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:
}

# Shoots until two shots in a row show as many white pixels (the window has
# finished painting, however busy the machine); prints that count.
settled_white() {
  local last=-1 now
  for _ in $(seq 40); do
    shot
    now=$(white_in)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.15
  done
  echo "$now"
}
