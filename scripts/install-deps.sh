#!/usr/bin/env bash
# Installs everything the project needs to build, run and test, from Debian's packages;
# further package names may be given as arguments. `--web` adds what only the web edition
# needs (emscripten, Node and chromium for the browser tests), which the ordinary build never uses.
set -euo pipefail

web_packages=()
if [ "${1:-}" = "--web" ]; then
  shift
  web_packages=(emscripten nodejs chromium)
  # A Node from elsewhere brings its own npm; Debian's comes as a package of its own.
  command -v npm >/dev/null || web_packages+=(npm)
fi

packages=(
  g++ cmake make
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev fonts-liberation
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev # the battle chart (its CMake files need OpenGL), PNG and SVG
  qt6-translations-l10n                        # Qt's own texts (dialog buttons) in Russian
  dpkg-dev desktop-file-utils appstream        # the .deb, checked by the package test
  "${web_packages[@]}"
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
