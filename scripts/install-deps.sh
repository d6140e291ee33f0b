#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing KOB
# need, when any is missing. Non-interactive; as root directly, otherwise
# through sudo. With the argument "fuzz", also what make fuzz builds with
# (clang and its libFuzzer runtime); the other builds never need them.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libsdl2-dev libpng-dev libgif-dev
  libassimp-dev libtinyobjloader-dev libmeshoptimizer-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick libx11-dev openbox
  clang-format-14
  emscripten node-acorn chromium
  dpkg-dev file lintian desktop-file-utils libxml2-utils shared-mime-info
  bash-completion groff-base
  # what bench/ measures kobtool's pictures and imports against
  gifsicle gltfpack
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# The web page's tests drive Chromium through an npm package; Debian's npm
# is needed only where no npm is on the path already.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  else
    as_root=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser driver of the page's tests, at the version its lock file
# names; it uses the system's Chromium and never downloads a browser.
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/puppeteer-core" ]; then
  echo "Installing the web tests' browser driver (npm ci)"
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
