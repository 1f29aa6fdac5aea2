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
. "$(dirname "$0")/../support/demo_server.sh"
start_demo_server "$out" "$server_bin"
# In the background, so that a signal is taken at once rather than when the game ends.
"$game" --headless --publisher "$url" --script "$script" &
player=$!
wait "$player"
code=$?
player=""
exit "$code"
