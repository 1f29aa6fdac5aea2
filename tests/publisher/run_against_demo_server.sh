#!/usr/bin/env bash
# Starts the demo publisher server on a free loopback port and runs the game headless on a
# scenario against it, in real time. Whatever ends the run (the game, a signal, a time-out of
# the test), the game and the server it started are stopped, by their ids, and waited for.
set -u
server_bin=$1 game=$2 script=$3
out=$(mktemp)
server="" player=""
stop() {
  for pid in $player $server; do kill "$pid" 2>/dev/null; done
  for pid in $player $server; do wait "$pid" 2>/dev/null; done
  rm -f "$out"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
"$server_bin" --port 0 >"$out" 2>&1 &
server=$!
url=""
for _ in $(seq 50); do
  url=$(grep -o 'http://127.0.0.1:[0-9]*' "$out" | head -1)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the demo server did not start"; cat "$out"; exit 1; }
# In the background, so that a signal is taken at once rather than when the game ends.
"$game" --headless --publisher "$url" --script "$script" &
player=$!
wait "$player"
code=$?
player=""
exit "$code"
