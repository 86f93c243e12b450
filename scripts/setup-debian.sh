#!/usr/bin/env bash
# Installs the Debian packages Corvalen needs, when any is missing.
# Usage: setup-debian.sh [run|test]   (run: to build and play; test: also to test)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  libfluidsynth-dev libasound2-dev timgm6mb-soundfont fonts-dejavu-core
)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils libx11-dev libxdamage-dev imagemagick
    desktop-file-utils appstream lintian dpkg-dev fakeroot file binutils inotify-tools
    at-spi2-core python3-pyatspi dbus)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# apt-get as root, or through sudo for a user; never interactive.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing and sudo is not installed; as root, run:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  apt=(sudo "${apt[@]}")
fi
"${apt[@]}" update </dev/null
"${apt[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
