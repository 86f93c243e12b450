#!/usr/bin/env bash
# Music On in the real program under Xvfb, with a fresh home: the program's
# threads and resident memory, and its music helper's, before Music On, while
# the music plays and after Music Off (twice), and the CPU use of both over
# the seconds the music plays.
# Usage: music_cpu.sh PROGRAM [null|pulse|default] [SECONDS] [DISPLAY-NUMBER]
#   null:    ALSA's null device as the default output, which takes samples
#            without pacing them
#   pulse:   a PulseAudio server of its own with a null sink, which plays at
#            the pace of its clock (needs pulseaudio)
#   default: the machine's own setup
# Qt's idle worker threads (the card pictures drawn at start) end after 30 s:
# the first figures are taken once they have.
set -euo pipefail
program=$(readlink -f "$1")
output=${2:-null}
seconds=${3:-30}
display=${4:-72}
work=$(mktemp -d)
trap 'kill "${pid:-}" "${xvfb:-}" "${pulse:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/home"
[ "$output" = null ] && printf 'pcm.!default { type null }\n' >"$work/home/.asoundrc"
export DISPLAY=:$display HOME=$work/home XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
if [ "$output" = pulse ]; then
  pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-null-sink -L module-native-protocol-unix \
    >"$work/pulse.log" 2>&1 &
  pulse=$!
  for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
fi
if ! xdpyinfo >/dev/null 2>&1; then Xvfb ":$display" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!; sleep 1; fi
"$program" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 100); do wid=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -n 1) && [ -n "$wid" ] && break; sleep 0.1; done
[ -n "${wid:-}" ] || { echo "no window"; exit 1; }
sleep 32
# The music plays in a helper process, a child of the program's.
helper() { pgrep -P "$pid" -x corvalen-music | head -n 1 || true; }
threads() { ls "/proc/$1/task" | wc -l; }
rss() { awk '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 } /^RssFile/ { f = $2 } END { printf "%d kB (anonymous %d, file %d)", r, a, f }' "/proc/$1/status"; }
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
show() { # LABEL
  local h of=none
  h=$(helper)
  [ -z "$h" ] || of="pid $h, threads $(threads "$h"), RSS $(rss "$h")"
  echo "$1: program threads $(threads "$pid"), RSS $(rss "$pid"); helper: $of"
}
music() { xdotool windowfocus --sync "$wid" 2>/dev/null || true; xdotool key alt+o; sleep 0.3; xdotool key m; }
hz=$(getconf CLK_TCK)
show "before Music On"
music
sleep 2
show "Music On (2 s)"
h=$(helper)
[ -n "$h" ] || { echo "no music helper"; exit 1; }
p0=$(cpu "$pid"); h0=$(cpu "$h"); t0=$(date +%s.%N)
sleep "$seconds"
p1=$(cpu "$pid"); h1=$(cpu "$h"); t1=$(date +%s.%N)
awk -v p="$((p1 - p0))" -v h="$((h1 - h0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
  s = t1 - t0
  printf "CPU while playing, over %.1f s: %.2f %% of a core (program %.2f %%, helper %.2f %%)\n", s, 100 * (p + h) / hz / s,
    100 * p / hz / s, 100 * h / hz / s }'
show "after $seconds s"
music
sleep 2
show "after Music Off (2 s)"
music
sleep 2
show "Music On again (2 s)"
music
sleep 2
show "after Music Off again (2 s)"
