#!/usr/bin/env bash
# The window tests' display does not start over when its last client leaves: a mark set on
# its root window by one short-lived client is still there for the next. (A display that
# starts over drops whoever connects meanwhile: the game, in a window test.)
set -u
dir=$(mktemp -d)
xvfb=""
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$dir" 640x480x24 || { echo "Xvfb did not start"; exit 1; }
xprop -root -f VELMORA_MARK 8s -set VELMORA_MARK kept || { echo "cannot set the mark"; exit 1; }
sleep 0.5  # long enough for a display that starts over to have done so
mark=$(xprop -root VELMORA_MARK 2>&1)
case $mark in
  *'"kept"'*) echo "the display kept its state" ;;
  *) echo "the display started over when its last client left: $mark"; exit 1 ;;
esac
