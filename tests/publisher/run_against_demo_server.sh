#!/usr/bin/env bash
# Starts the demo publisher server on a free loopback port and runs the game headless on a
# scenario against it, in real time.
set -u
server_bin=$1 game=$2 script=$3
out=$(mktemp)
"$server_bin" --port 0 >"$out" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$out"' EXIT
url=""
for _ in $(seq 50); do
  url=$(grep -o 'http://127.0.0.1:[0-9]*' "$out" | head -1)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the demo server did not start"; cat "$out"; exit 1; }
"$game" --headless --publisher "$url" --script "$script"
