#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing KOB
# need, when any is missing. Non-interactive; as root directly, otherwise
# through sudo.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libsdl2-dev libpng-dev
  libassimp-dev libmeshoptimizer-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick libx11-dev
  clang-format-14
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
