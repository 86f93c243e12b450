# Shared by the end-to-end scripts: a work folder removed at the end (with the
# program, a watcher and Xvfb, if started), fail, and an Xvfb on a display it
# picks itself, so that scripts run at the same time never share one.
work=$(mktemp -d)
trap 'kill ${app_pid:-} ${watch_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

start_xvfb() { # WIDTHxHEIGHT
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb started on no display"
  export DISPLAY=:$(head -n1 "$work/display")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "Xvfb on $DISPLAY does not answer"
}
