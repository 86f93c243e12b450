#!/usr/bin/env bash
# The installed program, as a player's desktop sees it. Installs the build tree
# into a staged prefix with blanks in its path, validates the launcher entry,
# the AppStream metadata and the icons, then starts the installed program
# under Xvfb with a fresh home directory: it draws the cards, shows the
# installed help page, plays its song with the music helper from the prefix,
# which ends with Music Off and with the program, and writes nothing there. Then builds the Debian package, checks its files,
# dependencies and lintian, and starts the program from the unpacked package
# with its help pages removed.
# Usage: install.sh BUILD-DIR   (INSTALL_SHOT=FILE keeps the Golf shot; CMAKE and
# CPACK name the tools when they are not the ones on the PATH)
set -euo pipefail
build=$1
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}
here=$(cd "$(dirname "$0")" && pwd)
id=com.tamberlyn.Corvalen
source "$(dirname "$0")/../e2e/lib.sh"

# --- Install: DESTDIR and a prefix with blanks -------------------------------
stage="$work/stage dir"
prefix="/opt/Corvalen Games"
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
root="$stage$prefix"
[ -x "$root/lib/corvalen/corvalen-music" ] || fail "the music helper is not installed as a program"
for f in bin/corvalen lib/corvalen/corvalen_media.so lib/corvalen/corvalen-music share/corvalen/help/index.html \
    share/corvalen/help/topic12.html share/corvalen/Music/aftermath.mid share/corvalen/SPACE.WAV \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/corvalen/screenshots/golf.png; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done
[ ! -e "$root/games" ] || fail "the Debian copy of the program was installed by a plain install"
if readelf -d "$root/bin/corvalen" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
  fail "the installed program looks for libraries in the build tree"
fi

# --- The launcher entry, the metadata, the icons -----------------------------
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
if grep -E '^[EW]:' <<<"$out"; then fail "appstreamcli reports errors or warnings"; fi

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$id" ] || fail "the entry's icon is not $id"
[ "$(entry Categories)" = "Game;CardGame;" ] || fail "categories: $(entry Categories)"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metadata names another entry"
grep -qF "<id>$id</id>" "$metainfo" || fail "metadata id"
[ "$(grep -c '^      <li>' "$metainfo")" = 25 ] || fail "the description does not list the 25 games"

# Every size the theme has, at 1x and (up to 256) 2x, each image the size its
# folder names.
icons=$root/share/icons/hicolor
for size in 16 24 32 48 64 128 256 512; do
  for scale in 1 2; do
    [ "$scale" = 2 ] && [ "$size" = 512 ] && continue
    dir=${size}x${size}
    [ "$scale" = 2 ] && dir=$dir@2
    png=$icons/$dir/apps/$id.png
    [ -f "$png" ] || fail "no icon in $dir"
    want=$((size * scale))
    got=$(identify -format '%wx%h' "$png")
    [ "$got" = "${want}x${want}" ] || fail "$dir icon is $got"
    opaque=$(convert "$png" -alpha extract -format '%[fx:mean]' info:)
    awk -v m="$opaque" 'BEGIN { exit !(m > 0.2 && m < 0.95) }' || fail "$dir icon has no picture ($opaque opaque)"
  done
done
[ "$(find "$icons" -name '*.png' | wc -l)" = 15 ] || fail "unexpected icon files"

# --- The installed program under Xvfb ----------------------------------------
start_xvfb 1280x1024
export QT_QPA_PLATFORM=xcb

start_app() { # BINARY
  use_home "$work/home"
  "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvalen$' | head -n1) || fail "no window"
  sleep 0.5
}

# Pure white pixels (card faces) of a window, from a screenshot.
white_pixels() { # WINDOW [SHOT]
  local shot=${2:-$work/shot.png}
  import -window "$1" "$shot"
  convert "$shot" -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:
}

# Dark (text) pixels of a window.
dark_pixels() { # WINDOW
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" -colorspace Gray -threshold 30% -negate -format '%[fx:int(mean*w*h)]' info:
}

menu() { # MENU-KEY ITEM-KEY
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key "alt+$1"
  sleep 0.3
  xdotool key "$2"
}

# Help > Game Rules; prints the number of dark (text) pixels of the help window.
help_text_pixels() {
  menu h g
  local help
  help=$(timeout 10 xdotool search --sync --onlyvisible --name '^Corvalen Help$' | head -n1) || fail "no help window"
  sleep 0.5
  dark_pixels "$help"
}

quit_app() {
  menu f x
  for _ in $(seq 50); do
    n=$(xdotool search --onlyvisible --name '^Corvalen$' 2>/dev/null | grep -vc "^$wid\$" || true)
    [ "$n" -gt 0 ] && break
    sleep 0.1
  done
  sleep 0.3
  xdotool key alt+n
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "program did not end"
}

# Run 1: a fresh home directory, the installed tree.
rm -rf "$work/home"
mkdir -p "$work/home"
touch "$work/stamp"
sleep 1  # so that anything written in the prefix is newer than the stamp
start_app "$root/bin/corvalen"
white=$(white_pixels "$wid")
[ "$white" -gt 40000 ] || fail "cards not drawn ($white white pixels)"
class=$(xprop -id "$wid" WM_CLASS | sed 's/.*= //')
[ "$class" = "\"corvalen\", \"$(entry StartupWMClass)\"" ] || fail "WM_CLASS $class does not match the entry"
# The icon property may be written just after the window maps: allow it a moment.
icon=0
for _ in $(seq 20); do
  xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (48 x 48)' && { icon=1; break; }
  sleep 0.1
done
[ "$icon" = 1 ] || fail "the window has no icon"

text=$(help_text_pixels)
echo "help window text pixels, installed help: $text"
[ "$text" -gt 4000 ] || fail "Help > Game Rules did not show the installed page ($text)"

# The win sound's library loads from the prefix with what it links, and gives its entry point.
python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).corvalen_create_media' \
  "$root/lib/corvalen/corvalen_media.so" || fail "the installed media library does not load"

# The music helper, a child of the program, while the music is on.
music_helper() { pgrep -P "$app_pid" -x corvalen-music || true; }
wait_helper() { # PID: until it has gone
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  fail "the music helper $1 did not end"
}

# Music On runs the prefix's music helper, which opens the prefix's default
# song; Music Off ends it.
inotifywait -m -r -e open --format '%w%f' "$root/share/corvalen" >"$work/opened" 2>/dev/null &
watch_pid=$!
sleep 0.5
menu o m
for _ in $(seq 50); do grep -q 'aftermath.mid$' "$work/opened" && break; sleep 0.1; done
kill "$watch_pid"
grep -qxF "$root/share/corvalen/Music/aftermath.mid" "$work/opened" || fail "the default song is not the prefix's"
helper=$(music_helper)
[ -n "$helper" ] || fail "Music On started no music helper"
[ "$(readlink "/proc/$helper/exe")" = "$root/lib/corvalen/corvalen-music" ] ||
  fail "the music helper is not the prefix's: $(readlink "/proc/$helper/exe")"
menu o m
wait_helper "$helper"
# Music on again, then Exit: the helper ends with the program.
menu o m
for _ in $(seq 50); do helper=$(music_helper); [ -n "$helper" ] && break; sleep 0.1; done
[ -n "$helper" ] || fail "the second Music On started no music helper"
quit_app
wait_helper "$helper"
[ -f "$work/home/.config/Corvalen/Corvalen.ini" ] || fail "no settings written"
changed=$(find "$stage" -newer "$work/stamp" -print)
[ -z "$changed" ] || fail "the program wrote into its prefix: $changed"

# --- The Debian package ------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/corvalen_*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/files"
if ! diff -u "$here/package-files.txt" "$work/files"; then fail "the package's files differ"; fi
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = corvalen ] || fail "package name"
[ "$(field Section)" = games ] || fail "section"
grep -q '<.*@.*>' <<<"$(field Maintainer)" || fail "maintainer: $(field Maintainer)"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libfluidsynth3 qt6-qpa-plugins; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$(field Depends)" || fail "Depends does not name $lib: $(field Depends)"
done
grep -q 'sf2-soundfont-gm' <<<"$(field Recommends)" || fail "no soundfont recommended"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi

# Run 2: the unpacked package, Golf on the table, its help pages gone: the
# help window opens empty, as it does in the build tree.
unpacked="$work/unpacked deb"
dpkg-deb -x "$deb" "$unpacked"
printf '[Defaults]\nGame=11\n' >"$work/home/.config/Corvalen/Corvalen.ini"
rm -r "$unpacked/usr/share/corvalen/help"
start_app "$unpacked/usr/games/corvalen"
white=$(white_pixels "$wid" "$work/golf.png")
[ "$white" -gt 60000 ] || fail "Golf cards not drawn ($white)"
[ -z "${INSTALL_SHOT:-}" ] || cp "$work/golf.png" "$INSTALL_SHOT"
text=$(help_text_pixels)
echo "help window text pixels, no help pages: $text"
[ "$text" -lt 1500 ] || fail "a help page was shown without help pages ($text)"
quit_app

echo "install: 1 passed, 0 failed"
