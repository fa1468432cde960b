#!/usr/bin/env bash
# Installs every Debian package Brickshot needs to build, test and play.
# Used by the README, by CI and by developers: keep it the one list.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev
  libsqlite3-dev libsodium-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libboost-dev
  libpng-dev tzdata libpq-dev postgresql
  nginx  # developers: scripts/deploy-check.sh runs copies behind it
  fonts-dejavu-core
  xvfb xauth xdotool imagemagick
  python3 python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
