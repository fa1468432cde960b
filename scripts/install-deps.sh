#!/usr/bin/env bash
# Installs the Debian packages Brickshot needs; the one place that lists them.
#   install-deps.sh           a developer's machine and CI: the player's list and the developers'
#   install-deps.sh --player  only what building and running the game and its server need
#   install-deps.sh --web     the player's list and what the browser build needs
# It uses sudo when not run as root.
set -euo pipefail

# Building and running the game and the server (scripts/play.sh), and packing them (cpack).
player=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev
  libsqlite3-dev libsodium-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libboost-dev
  libpng-dev libpq-dev tzdata libicu-dev
  fonts-dejavu-core
  help2man file
)
# The browser build (scripts/build-web.sh): Emscripten, and what building the libraries from
# Debian's source packages needs (SQLite's amalgamation runs Tcl; libsodium's tree has no
# configure script yet).
web=(
  emscripten dpkg-dev tcl autoconf automake libtool
)
# On top of those, for the tests, the format check, the sanitizer and fuzz build, the benchmarks, the PostgreSQL
# tests, the window walkthroughs, the level tools, the package checks and the browser page test.
developer=(
  git
  clang libclang-rt-14-dev clang-format-14
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql
  nginx  # scripts/deploy-check.sh runs copies of the server behind it
  xvfb xauth xdotool imagemagick
  python3 python3-matplotlib
  lintian appstream desktop-file-utils
  chromium python3-websocket
)

case "${1:-}" in
  --player) packages=("${player[@]}") ;;
  --web) packages=("${player[@]}" "${web[@]}") ;;
  "") packages=("${player[@]}" "${web[@]}" "${developer[@]}") ;;
  *)
    echo "usage: install-deps.sh [--player | --web]" >&2
    exit 2
    ;;
esac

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
