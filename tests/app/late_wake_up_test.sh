#!/usr/bin/env bash
# Runs velmora_late_wake_up under its own Xvfb in both of its ways and checks how each ends.
#   late_wake_up_test.sh BIN
set -u
bin=$1
dir=$(mktemp -d)
xvfb=""
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$dir" 640x480x24 || { echo "Xvfb did not start"; exit 1; }
SDL_AUDIODRIVER=dummy "$bin" send >"$dir/send" 2>&1
code=$?
[ $code -eq 0 ] || { echo "an event sent to a closed window ended the process (exit $code):"; cat "$dir/send"; exit 1; }
SDL_AUDIODRIVER=dummy "$bin" map >"$dir/map" 2>&1
code=$?
[ $code -eq 1 ] && grep -q "BadWindow" "$dir/map" ||
  { echo "another X error did not end the process as Xlib does (exit $code):"; cat "$dir/map"; exit 1; }
echo "late wake-up test passed"
