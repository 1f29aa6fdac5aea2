#!/usr/bin/env bash
# Builds Velmora for a web browser into build-web/: index.html (our page), velmora.js,
# velmora.worker.js, velmora.wasm and velmora.data (the drawings, clips, sounds and font,
# made by the desktop build in build/). The toolchain and libraries come from web-setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-setup.sh
cache="${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}"
# The toolchain's optimiser wants Debian's acorn.
export NODE_PATH=/usr/share/nodejs
# The data is the desktop build's, and so is the demo server that serves the page.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j6 --target velmora_drawings velmora_clips velmora_sounds velmora_demo_server
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$cache/prefix" \
  -DCMAKE_FIND_ROOT_PATH="$cache/prefix" -DVELMORA_WEB_DATA="$PWD/build/data" >/dev/null
cmake --build build-web -j6
size() { stat -c %s "$1"; }
gz() { gzip -9c "$1" | wc -c; }
total=0 packed=0
for f in velmora.js velmora.worker.js velmora.wasm velmora.data index.html; do
  total=$((total + $(size "build-web/$f"))) packed=$((packed + $(gz "build-web/$f")))
done
echo "web-build: $total bytes ($packed gzipped): wasm $(size build-web/velmora.wasm) ($(gz build-web/velmora.wasm)), data $(size build-web/velmora.data) ($(gz build-web/velmora.data))"
