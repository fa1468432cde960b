#!/usr/bin/env bash
# Plays the desktop ads in the real window under Xvfb and saves a screenshot at each step:
#   scripts/ads-walkthrough.sh [OUT_DIR]       (default: /tmp/brickshot-ads)
# Needs a build (build/brickshot, or $BUILD_DIR), xvfb-run, xdotool and ImageMagick's import
# (scripts/install-deps.sh installs them). The clicks are screen points of a 540 x 960 window.
# Two small levels stand in for 5 and 6: one block to win with one shot, and a full board that
# reaches the fail line after one shot. Each run starts from a data folder the driver prepares.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${BUILD_DIR:-$root/build}/brickshot"
out="${1:-/tmp/brickshot-ads}"
if [ -z "${ADS_WALKTHROUGH_INNER:-}" ]; then
  ADS_WALKTHROUGH_INNER=1 exec xvfb-run -a -s "-screen 0 540x960x24" "$0" "$out"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

cp -r "$root/assets/levels" "$work/levels"
printf '0,0,0,0,1,0,0,0,0\n.\n0,0,0,0,1,0,0,0,0\n' >"$work/levels/mapdata5"
python3 - "$work/levels/mapdata6" <<'PY'
import sys
kinds = ",\n".join([",".join(["1"] * 9)] * 12)
values = ",\n".join([",".join(["99"] * 9)] * 12)
open(sys.argv[1], "w").write(kinds + "\n.\n" + values + "\n")
PY

# A data folder on level $2 with 12 diamonds, the rating prompt already seen; $3: the remote values cached as the server's.
prepare() {
  local dir="$work/$1"
  local remote="${3:-{\}}"
  remote="${remote//\"/\\\"}"
  printf '%s\n' '{"cmd":"step","frames":30}' \
    "{\"cmd\":\"set_prefs\",\"prefs\":{\"b\":$2,\"j\":0,\"o\":0,\"hasreviewedd\":1,\"__remote_config\":\"$remote\"},\"obscured\":{\"diamonds\":12}}" \
    '{"cmd":"quit"}' | "$game" --driver --data-dir "$dir" --levels "$work/levels" --offline >/dev/null 2>&1
}

pid=""
play() {
  SDL_AUDIODRIVER=dummy "$game" --window --window-size 540x960 --data-dir "$work/$1" --levels "$work/levels" \
    --online >"$out/$1.log" 2>&1 &
  pid=$!
  sleep 3
}
stop() {
  kill "$pid"
  wait "$pid" || true
}
shot() { import -window root "$out/$1.png"; }
click() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep "${3:-0.5}"
}
# A drag on the play area from ($1,$2) through ($3,$4), released there: one shot.
aim() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove "$3" "$4"
  sleep 0.3
  xdotool mouseup 1
}
close_card() { click 490 50 "${1:-1}"; }
pause_button() { click 487 50 1; }

# The start-up router's own banner off, so what shows at the bottom is the level's banner;
# interstitials always before the level-end panel.
quiet='{"display_banner_ads":false,"inters_ads_before_ratio":100,"inters_ads_after_ratio":0}'

echo "1. banner in play, hidden on pause; an interstitial after winning level 5"
prepare win 5 "$quiet"
play win
sleep 2
shot 01-play-banner
pause_button
shot 02-pause-no-banner
click 270 434 1 # continue
shot 03-play-banner-again
aim 270 500 270 440
sleep 3
shot 04-interstitial-before-close
sleep 1.5
shot 05-interstitial-close-shown
close_card 1.5
shot 06-level-end-after-close
stop

echo "2. a continue bought with a video"
prepare continue 6 "$quiet"
play continue
aim 270 650 150 560
sleep 7
shot 07-continue-panel
click 288 533 1 # watch video
shot 08-video-countdown
sleep 5
shot 09-video-reward-earned
close_card 1.5
shot 10-board-pushed-back
stop

echo "3. the shop's video: 5 diamonds and the toast"
prepare shop 6 "$quiet"
play shop
pause_button
click 352 540 1 # menu
click 362 573 2.2 # yes: an interstitial on the way out
close_card 1 # its close gives the focus back, which asks for no other one
shot 11-menu
click 55 819 1.5 # shop
shot 12-shop
click 270 407 1 # watch
shot 13-shop-video
sleep 5
close_card 0.3
shot 14-shop-paid-toast
sleep 2.5
shot 15-toast-gone
stop

echo "4. with the router's banner on (the remote default), a banner stays on pause"
prepare router 5
play router
sleep 2
pause_button
shot 16-pause-router-banner
stop
echo "screenshots in $out"
