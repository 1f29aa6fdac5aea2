#!/usr/bin/env bash
# Checks the browser's HTTP client against a misbehaving server (under node, whose fetch is
# the browser's), then plays the browser build (build-web/) in headless Chromium against the
# demo server, which serves it beside the publisher's content: the first shop and its checkout
# (by mouse and by touch), the settings texts and the privacy button and page, a whole round
# to the saved picture (checked with djpeg) and its print, and a browser that cannot run it.
#   tests/web/run.sh SERVER_BINARY WEB_BUILD_DIR OUT_DIR
# The screenshots and each page's console log are left in OUT_DIR.
set -u
server_bin=$1 web=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
node_dir="${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}/node"
export NODE_PATH="$node_dir/node_modules"
mkdir -p "$out"
log=$(mktemp)
server=""
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$log"' EXIT
. "$here/../support/demo_server.sh"
start_demo_server "$log" "$server_bin" --web "$web/www"
play() {
  local name=$1
  shift
  echo "== $name"
  VELMORA_WEB_LOG="$out/$name.console.txt" node "$here/play.js" --shots "$out" "$@" || return 1
}
status=0
echo "== http"
node "$here/http_check.js" "$web/velmora_web_http_check.js" || status=1
# The first shop with no adverts, as a scenario plays it headless.
play first_shop --url "$url/web/?ads=none" --script "$here/first_shop.txt" || status=1
# And by a finger: the page hears a touch as one move, one press and one lift.
play first_shop_touch --url "$url/web/?ads=none" --script "$here/first_shop.txt" --touch || status=1
play settings --url "$url/web/" --script "$here/settings.txt" --real-time || status=1
rm -rf "$out/downloads"
play final_screen --url "$url/web/?ads=none" --script "$here/final_screen.txt" --downloads "$out/downloads" || status=1
# A browser that cannot run or draw the game is told so on the page.
play no_webgl --url "$url/web/" --script /dev/null --browser-flag --disable-webgl --expect-failed webgl || status=1
play no_wasm --url "$url/web/" --script /dev/null --hide WebAssembly --expect-failed wasm || status=1
# VELMORA_WEB_MEASURE=1: the studio at its busiest, its frames timed (a measurement, not a check).
if [ "${VELMORA_WEB_MEASURE:-0}" = 1 ]; then
  play busiest --url "$url/web/?ads=none" --script "$here/busiest.txt" || status=1
fi
if [ $status -eq 0 ]; then
  # The download is a whole JPEG.
  djpeg "$out/downloads/Velmora.jpg" >"$out/final_download.ppm" || { echo "djpeg cannot read the download"; status=1; }
  head -c 20 "$out/final_download.ppm" | head -2 | tr '\n' ' '
  echo
fi
exit $status
