#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Velmora needs.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
  librsvg2-bin fonts-quicksand libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils time xz-utils libjpeg-turbo-progs
  # clang and its libFuzzer runtime (scripts/fuzz.sh).
  clang libclang-rt-14-dev
  # GCC's sanitizer runtimes (scripts/sanitize.sh): address, leak, undefined, thread.
  libasan8 liblsan0 libubsan1 libtsan2
  # The real print spooler the print job is tested against, its PDF printer, and pdftoppm
  # to read the printed page back.
  cups printer-driver-cups-pdf poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
