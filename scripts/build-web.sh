#!/usr/bin/env bash
# Builds the game for WebAssembly into build-web/ (brickshot.html, .js, .wasm, .data).
# Emscripten is Debian's; the libraries the game links are built from Debian's source packages
# (its ports would download, and Debian's emscripten cache is frozen) into a cache folder that
# later runs reuse: BRICKSHOT_WEB_CACHE, by default build-web/deps (WEB_BUILD_DIR moves
# build-web/; BUILD_JOBS, default 4, sets the jobs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${WEB_BUILD_DIR:-$root/build-web}"
cache="${BRICKSHOT_WEB_CACHE:-$out/deps}"
jobs="${BUILD_JOBS:-4}"
prefix="$cache/prefix"

bash "$root/scripts/install-deps.sh" --web
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Emscripten's JavaScript tools need Debian's node modules (a node from elsewhere does not look
# there).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Source packages come from the same suite as the binary ones.
src_list=/etc/apt/sources.list.d/brickshot-web-src.sources
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  $sudo tee "$src_list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update
fi

mkdir -p "$cache/src" "$prefix/lib" "$prefix/include" "$cache/stamps"

# Unpacks Debian's source of package $1 once; prints its folder.
fetch_source() {
  local pkg="$1" dir
  dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)"
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source --download-only "$pkg" >/dev/null &&
      dpkg-source --no-check -x "$pkg"_*.dsc >/dev/null)
    dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)"
  fi
  echo "$dir"
}

# Runs the build of library $1 (function $2) unless its stamp says it is done.
library() {
  local name="$1" step="$2"
  if [ -f "$cache/stamps/$name" ]; then return; fi
  echo "== web library: $name"
  "$step"
  touch "$cache/stamps/$name"
}

cmake_lib() {
  local src="$1" build="$2"
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

build_sdl2() {
  local src
  src="$(fetch_source libsdl2)"
  cmake_lib "$src" "$cache/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_freetype() {
  local src
  src="$(fetch_source freetype)"
  # With the zlib built here: without one FreeType compiles its own copy, whose names clash.
  cmake_lib "$src" "$cache/build/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  local src
  src="$(fetch_source libsdl2-ttf)"
  cmake_lib "$src" "$cache/build/sdl2_ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}

# PNG through the bundled stb_image and miniz: no libpng or zlib to build.
build_sdl2_image() {
  local src
  src="$(fetch_source libsdl2-image)"
  cmake_lib "$src" "$cache/build/sdl2_image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF
}

# The game's sounds are synthesised WAV chunks: the mixer needs no decoder library.
build_sdl2_mixer() {
  local src
  src="$(fetch_source libsdl2-mixer)"
  cmake_lib "$src" "$cache/build/sdl2_mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF
}

# Debian's tree lacks the files zlib's CMake build lists for Windows: its own configure, which
# builds inside a copy of the tree.
build_zlib() {
  local src
  src="$(fetch_source zlib)"
  rm -rf "$cache/build/zlib"
  mkdir -p "$cache/build"
  cp -r "$src" "$cache/build/zlib"
  (cd "$cache/build/zlib" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
}

# The screenshots' encoder; SDL_image reads pictures with its own decoders.
build_png() {
  local src
  src="$(fetch_source libpng1.6)"
  cmake_lib "$src" "$cache/build/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
}

build_box2d() {
  local src
  src="$(fetch_source box2d)"
  cmake_lib "$src" "$cache/build/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

# Debian ships SQLite's source tree; its own makefile writes the one-file amalgamation.
build_sqlite() {
  local src
  src="$(fetch_source sqlite3)"
  mkdir -p "$cache/build/sqlite"
  (cd "$cache/build/sqlite" && "$src/configure" >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$cache/build/sqlite/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$cache/build/sqlite/sqlite3.h" "$prefix/include/"
}

build_sodium() {
  local src
  src="$(fetch_source libsodium)"
  [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi >/dev/null 2>&1)
  mkdir -p "$cache/build/sodium"
  (cd "$cache/build/sodium" &&
    emconfigure "$src/configure" --prefix="$prefix" --disable-shared --enable-static \
      --host=wasm32-unknown-emscripten --disable-asm --disable-ssp --without-pthreads --disable-pie >/dev/null &&
    emmake make -j "$jobs" >/dev/null && emmake make install >/dev/null)
}

build_json() {
  local src
  src="$(fetch_source nlohmann-json3)"
  cmake_lib "$src" "$cache/build/json" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

library sdl2 build_sdl2
library zlib build_zlib
library freetype build_freetype
library sdl2_ttf build_sdl2_ttf
library sdl2_image build_sdl2_image
library sdl2_mixer build_sdl2_mixer
library png build_png
library box2d build_box2d
library sqlite build_sqlite
library sodium build_sodium
library json build_json
echo "== web libraries ready in $prefix"

# The game itself, with the same sources as on a desktop (the browser's back ends replace the
# desktop's: see CMakeLists.txt).
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBRICKSHOT_WERROR=ON "$@" >/dev/null
cmake --build "$out" -j "$jobs"
echo "== the page: $out/brickshot.html (with brickshot.js, brickshot.wasm, brickshot.data)"
