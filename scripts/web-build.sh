#!/usr/bin/env bash
# Builds Velmora for a web browser into build-web/, and in build-web/www/ the folder to upload:
# our page, its service worker, manifest and icons, the program and its pack of data (the
# drawings, clips, sounds and font made by the desktop build in build/) under their contents'
# names, with gzip and brotli copies. The toolchain and libraries come from web-setup.sh.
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
# What a first visit downloads before the title: the page, the program and the data pack, each
# compressed as a host sends it.
www=build-web/www
sent() { if [ -f "$1.br" ]; then stat -c %s "$1.br"; else stat -c %s "$1"; fi; }
first=0
for f in "$www"/index.html "$www"/velmora.[0-9a-f]*.js "$www"/velmora.*.wasm "$www"/velmora.worker.*.js "$www"/data.*.pack; do
  [[ $f == *.br || $f == *.gz ]] && continue
  first=$((first + $(sent "$f")))
done
echo "web-build: $www holds $(find "$www" -type f | wc -l) files, $(du -sb "$www" | cut -f1) bytes; a first visit downloads" \
  "$first bytes before the title"
