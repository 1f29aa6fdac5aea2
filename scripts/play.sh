#!/usr/bin/env bash
# Builds Velmora and starts it in a window, with the demo publisher server on loopback so the
# whole publisher shell (settings texts, privacy notice, promo pictures, adverts) can be seen.
# Without a display it explains how to run headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run a scenario headless instead, for example:"
  echo "  build/velmora --headless --script tests/scenarios/play_order.txt"
  exit 0
fi
build/velmora_demo_server --port 8765 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
sleep 0.2
build/velmora --publisher http://127.0.0.1:8765 "$@"
