#!/usr/bin/env bash
# Sets up what the browser build needs: the WebAssembly toolchain and a headless Chromium
# from Debian, and the game's libraries built for WebAssembly from Debian's own sources into
# a cache folder outside the checkout (VELMORA_WEB_CACHE, default ~/.cache/velmora-web).
# Safe to run again: a library already built is not built again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# python3 packs the site; brotli compresses it; nginx (with its brotli module) serves it in the
# browser test as a real host does.
packages=(emscripten chromium nodejs npm dpkg-dev libjpeg-turbo-progs python3 brotli nginx
  libnginx-mod-http-brotli-static)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  # nodejs may come from another archive that already brings npm with it.
  if command -v npm >/dev/null; then
    missing=("${missing[@]/npm/}")
  fi
  $sudo apt-get update -qq
  # shellcheck disable=SC2068
  $sudo apt-get install -y -qq --no-install-recommends ${missing[@]}
fi

cache="${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}"
prefix="$cache/prefix"
mkdir -p "$cache/src" "$prefix"
# Everything is compiled for threads: the game decodes pictures on workers.
flags="-pthread -O2"
# The optimiser of the toolchain wants Debian's acorn.
export NODE_PATH=/usr/share/nodejs

# Debian's source packages need a deb-src entry beside the deb one.
need_sources() {
  if ! apt-get source --print-uris -qq libogg >/dev/null 2>&1; then
    local list=/etc/apt/sources.list.d/velmora-web-src.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
    $sudo apt-get update -qq
  fi
}

# fetch PACKAGE: unpacks Debian's source of PACKAGE under the cache and prints its folder.
fetch() {
  local pkg="$1"
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    need_sources
    (cd "$cache/src" && apt-get source -qq "$pkg" >/dev/null 2>&1)
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  [ -n "$dir" ] || { echo "web-setup: no Debian source for $pkg" >&2; exit 1; }
  echo "$dir"
}

# once NAME OPTIONS BUILDER [ARGS...]: runs BUILDER to build NAME into the prefix, unless it is
# there already. The prefix holds one build of each library: the mark beside it names the
# options that build had, and other options (another checkout's, an older one's) build it again,
# as does a build that stopped half way.
once() {
  local name="$1" key mark
  key=$(echo "$2" | md5sum | cut -c1-12)
  mark="$prefix/.installed-$name"
  shift 2
  [ -f "$mark" ] && [ "$(cat "$mark")" = "$key" ] && return 0
  rm -f "$mark"
  "$@"
  echo "$key" >"$mark"
}

# build NAME PACKAGE [CMAKE OPTIONS...]: one library with emcmake, once.
build() { once "$1" "$flags ${*:3}" build_with_cmake "$@"; }
build_with_cmake() {
  local name="$1" pkg="$2"
  shift 2
  local dir
  dir=$(fetch "$pkg")
  echo "web-setup: building $name from $(basename "$dir")"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$cache/build-$name.log" 2>&1
  cmake --build "$cache/build/$name" -j6 >>"$cache/build-$name.log" 2>&1
  cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1
}

# zlib (the rasters of the drawings are kept compressed in the page's cache), with its own
# configure script: Debian's source leaves out files that zlib's CMake build names.
build_zlib_with_configure() {
  local dir
  dir=$(fetch zlib)
  echo "web-setup: building zlib from $(basename "$dir")"
  rm -rf "$cache/build/zlib"
  mkdir -p "$cache/build"
  cp -r "$dir" "$cache/build/zlib"
  (cd "$cache/build/zlib" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j6 libz.a && emmake make install) >"$cache/build-zlib.log" 2>&1
}
once zlib "$flags zlib-configure" build_zlib_with_configure
# FreeType reads compressed fonts with that zlib rather than a copy of its own (both in one
# program would clash).
build freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
build pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
build json nlohmann-json3 -DJSON_BuildTests=OFF
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
# The picture loaders are SDL_image's own (PNG and JPEG, the JPEG writer, and nanosvg, which
# rasterises the drawings).
build sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF
# Ogg Vorbis with SDL_mixer's own decoder.
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF

# SDL_image's installed package still asks for the libraries its own loaders replace.
for f in "$prefix"/lib/cmake/SDL2_image/*.cmake; do
  [ -f "$f" ] && sed -i -e '/find_dependency(JPEG)/d' -e '/find_dependency(PNG)/d' "$f"
done

# The browser test's driver, in a folder outside the checkout.
if [ ! -d "$cache/node/node_modules/puppeteer-core" ]; then
  mkdir -p "$cache/node"
  cp tests/web/package.json tests/web/package-lock.json "$cache/node/" 2>/dev/null || cp tests/web/package.json "$cache/node/"
  (cd "$cache/node" && npm ci --no-audit --no-fund -s 2>/dev/null || npm install --no-audit --no-fund -s)
fi
echo "web-setup: libraries in $prefix"
