#!/usr/bin/env bash
# Installs a build into a temporary prefix, plays from there, then builds the Debian package and
# checks it. Expects a build in build/ (or $BUILD_DIR); the packaging tools come with
# scripts/install-deps.sh.
#   - cmake --install lays out the programs, the assets, the desktop entry, the icons, the
#     AppStream metadata, the man pages and the server's unit; both programs tell the version;
#   - the installed game, started from / with a fresh HOME, draws level 1 in a headless
#     screenshot and keeps the player's data under that HOME; a lone copy of the program,
#     without its assets, stops at once with exit 2;
#   - the desktop entry, the AppStream metadata and (where systemd is) the unit pass their
#     validators;
#   - cpack -G DEB makes brickshot_<version>_amd64.deb, whose listing holds the program, the
#     desktop entry and an icon, whose dependencies name SDL and the packages of the libraries
#     the game opens itself (sound, pictures, network), and on which lintian finds no error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${BUILD_DIR:-$root/build}" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-package-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package-check: $*" >&2
  exit 1
}

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[[ -n "$version" ]] || fail "no version in $build/CMakeCache.txt"
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target brickshot brickshot-server brickshot-icons brickshot-docs

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
app=com.brickshot.Brickshot
for f in bin/brickshot bin/brickshot-server share/brickshot/settings.json share/brickshot/levels/mapdata1 \
  share/brickshot/levels/ball_starting share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/16x16/apps/brickshot.png share/icons/hicolor/256x256/apps/brickshot.png \
  share/man/man6/brickshot.6.gz share/man/man8/brickshot-server.8.gz lib/systemd/system/brickshot-server.service \
  share/doc/brickshot/copyright; do
  [[ -f "$prefix/$f" ]] || fail "cmake --install left out $f"
done
grep -q "^ExecStart=$prefix/bin/brickshot-server " "$prefix/lib/systemd/system/brickshot-server.service" ||
  fail "the unit does not start the installed server"
[[ "$("$prefix/bin/brickshot" --version)" == "brickshot $version" ]] || fail "brickshot --version is not $version"
[[ "$("$prefix/bin/brickshot-server" --version)" == "brickshot-server $version" ]] ||
  fail "brickshot-server --version is not $version"

# Nothing of the environment but a fresh home: the game finds its assets from its own folder.
home="$work/home"
mkdir -p "$home"
shot="$work/level1.png"
(cd / && env -i PATH=/usr/bin:/bin HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/brickshot" --headless --offline --level 1 --frames 90 --screenshot "$shot") 2>"$work/game.err" ||
  fail "the installed game did not run from /: $(cat "$work/game.err")"
[[ "$(identify -format '%wx%h' "$shot")" == 540x960 ]] || fail "no 540x960 screenshot"
colours="$(identify -format '%k' "$shot")"
((colours > 100)) || fail "the screenshot has $colours colours: no level drawn"
[[ -f "$home/.local/share/Brickshot/Brickshot/prefs.db" ]] || fail "the player's data is not under HOME"
mkdir "$work/lone"
cp "$prefix/bin/brickshot" "$work/lone/"
rc=0
(cd / && HOME="$home" "$work/lone/brickshot" --headless --data-dir "$work/lone/data") 2>"$work/lone.err" || rc=$?
[[ "$rc" == 2 ]] && grep -q "cannot start: the settings file" "$work/lone.err" ||
  fail "a copy without its assets gave exit $rc: $(cat "$work/lone.err")"

desktop-file-validate "$prefix/share/applications/$app.desktop"
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify --man=no "$prefix/lib/systemd/system/brickshot-server.service"
fi
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app.metainfo.xml"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log") ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/deb/brickshot_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb") (cpack made: $(ls "$work/deb"))"
dpkg-deb -c "$deb" >"$work/listing"
for f in ./usr/bin/brickshot ./usr/bin/brickshot-server ./usr/share/applications/$app.desktop \
  ./usr/share/icons/hicolor/48x48/apps/brickshot.png; do
  grep -q " $f\$" "$work/listing" || fail "the package has no $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q libsdl2 <<<"$depends" || fail "the package's dependencies name no SDL: $depends"
# The libraries the game opens itself when it first needs them are no link that dpkg-shlibdeps sees.
loaded="$(sed -n 's/^BRICKSHOT_LOADED_PACKAGES:INTERNAL=//p' "$build/CMakeCache.txt")"
[[ -n "$loaded" ]] || fail "no BRICKSHOT_LOADED_PACKAGES in $build/CMakeCache.txt"
for p in ${loaded//;/ }; do
  grep -Eq "(^|, )$p( |,|\$)" <<<"$depends" || fail "the package's dependencies leave out $p, which the game opens: $depends"
done
lintian --fail-on error "$deb"
echo "package-check: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) installs, plays from / and passes lintian"
