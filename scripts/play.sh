#!/usr/bin/env bash
# Builds Velmora and starts it in a window (or explains how to run headless without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run headless with a scenario instead, for example:"
  echo "  build/velmora --headless --script tests/scenarios/fixture.txt"
  exit 0
fi
exec build/velmora "$@"
