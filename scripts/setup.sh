#!/bin/bash
# Installs what the build and the tests need on Debian 12 (sudo where not root), or only
# the packages named as arguments.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  cmake make g++ googletest libbenchmark-dev libsdl2-dev clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix wine wine32:i386 xvfb xdotool imagemagick x11-utils openbox
  desktop-file-utils appstream groff-base
  emscripten chromium nodejs python3 brotli
  zip unzip lintian dpkg-dev file zlib1g-dev nsis
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql-15 libssl-dev pkg-config
  curl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
