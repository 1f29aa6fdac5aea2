#!/usr/bin/env bash
# Checks the browser's HTTP client against a misbehaving server (under node, whose fetch is
# the browser's), then plays the browser build's folder to upload (build-web/www) in headless
# Chromium, with a phone's rule for audio (it may start only in a user action the browser
# counts), from three hosts: the demo server, which serves it beside the publisher's content;
# nginx with the shipped configuration; python3's http.server, which sends no special headers.
#   demo server: the first shop and its checkout (by mouse and by touch), the settings texts
#     and the privacy button and page, a whole round to the saved picture (checked with djpeg)
#     and its print, a phone's round (upright, turned, upright again), browsers and addresses
#     that cannot run it (no WebGL, no WebAssembly, a file, plain HTTP to a name)
#   nginx: a first and a second visit at 9 Mbit/s and 100 ms (timed, and what the second
#     downloads of the game's files, under 50 kB, and rasterises, nothing: its drawings come
#     from the page's cache; the page installable), the first shop at that speed, a whole round
#     at 1280 x 800
#   http.server: a browser without service workers told why, a whole round by touch on a
#     tablet (1024 x 768 points, 2048 x 1536 pixels), one visit and then a whole round with the
#     network off to the saved picture (the title's drawings from the cache), the saved look in
#     the album at the next visit and at one with the network off, a new build uploaded between
#     two visits (the cache of rasters kept)
#   tests/web/run.sh SERVER_BINARY WEB_BUILD_DIR OUT_DIR
# The screenshots and each page's console log are left in OUT_DIR.
set -u
server_bin=$1 web=$2 out=$3
www="$web/www"
here=$(cd "$(dirname "$0")" && pwd)
node_dir="${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}/node"
export NODE_PATH="$node_dir/node_modules"
mkdir -p "$out"
log=$(mktemp)
hosts=$(mktemp -d)
server="" nginx="" plain=""
trap 'kill $server $nginx $plain 2>/dev/null; wait $server $nginx $plain 2>/dev/null; rm -rf "$log" "$hosts"' EXIT
. "$here/../support/demo_server.sh"
. "$here/hosts.sh"
start_demo_server "$log" "$server_bin" --web "$www"
play() {
  local name=$1
  shift
  echo "== $name"
  VELMORA_WEB_LOG="$out/$name.console.txt" node "$here/play.js" --shots "$out" --strict-audio "$@" || return 1
}
status=0
echo "== http"
node "$here/http_check.js" "$web/velmora_web_http_check.js" || status=1
# The first shop with no adverts, as a scenario plays it headless.
play first_shop --url "$url/web/?ads=none" --script "$here/first_shop.txt" || status=1
# And by a finger: the page hears a touch as one move, one press and one lift.
play first_shop_touch --url "$url/web/?ads=none" --script "$here/first_shop.txt" --touch || status=1
play settings --url "$url/web/" --script "$here/settings.txt" --real-time || status=1
rm -rf "$out"/downloads*
play final_screen --url "$url/web/?ads=none" --script "$here/final_screen.txt" --downloads "$out/downloads" || status=1
# A phone (390 x 844 points at 3 pixels a point), upright when the page opens.
play phone --url "$url/web/?ads=none" --script "$here/phone_round.txt" --touch --viewport 390x844 --scale 3 \
  --downloads "$out/downloads_phone" || status=1
# A browser that cannot run or draw the game, and addresses it cannot run from, are told so
# on the page (and the publisher in the console).
play no_webgl --url "$url/web/" --script /dev/null --browser-flag --disable-webgl --expect-failed webgl || status=1
play no_wasm --url "$url/web/" --script /dev/null --hide WebAssembly --expect-failed wasm || status=1
play from_file --url "file://$(cd "$www" && pwd)/index.html" --script /dev/null --expect-failed file || status=1
# Plain HTTP to a name other than this machine's (the name is mapped to loopback).
play plain_http --url "${url/127.0.0.1/velmora.example}/web/" --browser-flag \
  "--host-resolver-rules=MAP velmora.example 127.0.0.1" --script /dev/null --expect-failed https || status=1

# nginx, as a publisher's host serves it, timed on a family's broadband; then a round.
start_nginx "$www" "$hosts/nginx" || status=1
if [ -n "$nginx" ]; then
  play nginx_visits --url "$nginx_url/web/?ads=none" --script /dev/null --visit-first --throttle --viewport 1280x800 \
    --install-check || status=1
  play nginx_slow --url "$nginx_url/web/?ads=none" --script "$here/slow_network.txt" --throttle --viewport 1280x800 || status=1
  play nginx_round --url "$nginx_url/web/?ads=none" --script "$here/final_screen.txt" --viewport 1280x800 \
    --downloads "$out/downloads_nginx" || status=1
fi
# A host that sends no special headers: the service worker isolates the page.
start_plain_host "$www" "$hosts/plain" || status=1
if [ -n "$plain" ]; then
  # A browser without service workers, on a host that does not isolate the page, is told why.
  play no_isolation --url "$plain_url/web/" --script /dev/null --hide Navigator.prototype.serviceWorker \
    --expect-failed isolation || status=1
  play plain_round --url "$plain_url/web/?ads=none" --script "$here/final_screen.txt" --touch --viewport 1024x768 \
    --scale 2 --downloads "$out/downloads_plain" || status=1
  play offline --url "$plain_url/web/?ads=none" --script "$here/offline_round.txt" --visit-first --offline \
    --downloads "$out/downloads_offline" || status=1
  # The album: a saved look kept in the page's own storage, there at the next visit and at one
  # with the network off.
  play album --url "$plain_url/web/?ads=none" --script "$here/album.txt" --downloads "$out/downloads_album" || status=1
  # A new build uploaded between two visits (here one whose page alone changed): the second
  # visit runs it, and only its files stay kept.
  next="$hosts/www_next"
  cp -r "$www" "$next"
  old=$(grep -o 'data-build="[0-9a-f]*"' "$www/index.html" | cut -d'"' -f2)
  new=$(echo "$old next" | md5sum | cut -c1-12)
  sed -i "s/$old/$new/g" "$next/index.html" "$next/sw.js"
  rm -f "$next"/index.html.* "$next"/sw.js.*
  play new_build --url "$plain_url/web/?ads=none" --script /dev/null --visit-first \
    --new-build "$hosts/plain/site/web=$next" || status=1
fi
# VELMORA_WEB_MEASURE=1: the studio at its busiest, its frames timed (a measurement, not a check).
if [ "${VELMORA_WEB_MEASURE:-0}" = 1 ]; then
  play busiest --url "$url/web/?ads=none" --script "$here/busiest.txt" || status=1
fi
if [ $status -eq 0 ]; then
  # Each download is a whole JPEG.
  for d in downloads downloads_phone downloads_nginx downloads_plain downloads_offline downloads_album; do
    djpeg "$out/$d/Velmora.jpg" >"$out/$d.ppm" || { echo "djpeg cannot read the download in $d"; status=1; }
    echo "$d: $(head -c 20 "$out/$d.ppm" | head -2 | tr '\n' ' ')"
  done
fi
exit $status
