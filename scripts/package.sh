#!/usr/bin/env bash
# Builds the game in release mode and packs what a player needs into BUILD_DIR/velmora.tar.xz:
#
#   velmora/velmora   the stripped game
#   velmora/data/     what it reads beside itself (the SVG drawings, clips, colours, sounds)
#
# Unpack it anywhere and run velmora/velmora: the game finds data/ next to its binary. The
# shared libraries and the font are the system's (the Debian packages scripts/setup.sh lists).
#
# Usage: scripts/package.sh [BUILD_DIR]   (default build-release; JOBS=N bounds the build)
# The last line it prints is, for scripts that read it:
#   package: <bytes of the folder> bytes, <bytes of the tar.xz> bytes as tar.xz
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
# The game and the data it depends on, not the tests, tools or benchmarks.
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target velmora velmora_drawings velmora_clips velmora_sounds >/dev/null

stage="$build/package"
folder="$stage/velmora"
rm -rf "$stage"
mkdir -p "$folder/data"
strip --strip-all -o "$folder/velmora" "$build/velmora"
# Only what today's sources make: a build folder that lives on keeps the rasters of the days
# the drawings were PNG, drawings since removed, and the sounds of the days they were WAV.
(cd assets/drawings && find . -name '*.svg' | sort) | while read -r svg; do
  mkdir -p "$folder/data/drawings/$(dirname "$svg")"
  cp "$build/data/drawings/$svg" "$folder/data/drawings/$svg"
done
mkdir -p "$folder/data/sounds"
cp "$build/data/sounds/"*.ogg "$folder/data/sounds/"
cp -r "$build/data/clips" "$build/data/colours.json" "$folder/data/"
rm -f "$folder/data/clips/.checked"  # build bookkeeping

# Fixed order, owner and times, so the same build packs to the same bytes. The x86 filter
# before the compressor makes the program's calls and jumps alike (about 50 kB smaller); any
# xz unpacks it as it is (tar -xJf).
tarball="$build/velmora.tar.xz"
filter=()
[ "$(uname -m)" = x86_64 ] && filter=(--x86)
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime='@0' -cf - velmora |
  xz "${filter[@]}" --lzma2=preset=9e -T1 >"$tarball"

# Bytes of the files under the given paths (directories themselves not counted).
part() { find "$@" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
echo "binary $(part "$folder/velmora") bytes, drawings $(part "$folder/data/drawings") bytes," \
     "sounds $(part "$folder/data/sounds") bytes, clips and colours" \
     "$(part "$folder/data/clips" "$folder/data/colours.json") bytes"
echo "package: $(part "$folder") bytes, $(stat -c %s "$tarball") bytes as tar.xz"
