#!/usr/bin/env bash
# Builds Velmora and starts it in a window, with the demo publisher server on loopback so the
# whole publisher shell (settings texts, privacy notice, promo pictures, adverts) can be seen.
# Without a display it explains how to run headless instead.
# With --web it builds the browser version instead and serves it beside the publisher's
# content, at http://127.0.0.1:8765/web/, until stopped (Ctrl-C).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  bash scripts/web-build.sh
  build/velmora_demo_server --port 8765 --web build-web/www &
  server=$!
  trap 'kill $server 2>/dev/null' EXIT
  sleep 0.3
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v chromium >/dev/null; then
    chromium --new-window http://127.0.0.1:8765/web/ >/dev/null 2>&1 &
  else
    echo "Open http://127.0.0.1:8765/web/ in a browser on this machine."
  fi
  wait $server
  exit 0
fi
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run a scenario headless instead, for example:"
  echo "  build/velmora --headless --script tests/scenarios/play_order.txt"
  exit 0
fi
build/velmora_demo_server --port 8765 &
server=$!
game=""
# The server (and the game, if the script is stopped) end with the script, by their ids.
trap 'kill $game $server 2>/dev/null || true; wait $game $server 2>/dev/null || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
sleep 0.2
build/velmora --publisher http://127.0.0.1:8765 "$@" &
game=$!
wait $game
