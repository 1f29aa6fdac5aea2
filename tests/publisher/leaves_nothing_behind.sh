#!/usr/bin/env bash
# The demo-server run stopped half-way (as a test's time-out stops it) leaves neither its
# game nor its server running.
#   leaves_nothing_behind.sh RUN_SCRIPT SERVER_BIN GAME_BIN
set -u
run=$1 server_bin=$2 game=$3
dir=$(mktemp -d)
printf 'wait 60000\n' >"$dir/long.txt"
"$run" "$server_bin" "$game" "$dir/long.txt" >"$dir/out" 2>&1 &
runner=$!
trap 'kill $runner 2>/dev/null; wait $runner 2>/dev/null; rm -rf "$dir"' EXIT
children=""
for _ in $(seq 100); do
  children=$(ps -o pid= --ppid "$runner" | tr -s ' \n' ' ')
  [ "$(echo $children | wc -w)" -ge 2 ] && break
  sleep 0.1
done
[ "$(echo $children | wc -w)" -ge 2 ] || { echo "the run did not start its server and game: $children"; cat "$dir/out"; exit 1; }
kill -TERM "$runner"
wait "$runner"
left=""
for pid in $children; do
  if kill -0 "$pid" 2>/dev/null; then left="$left $pid ($(ps -o comm= -p "$pid"))"; fi
done
[ -z "$left" ] || { echo "left behind:$left"; exit 1; }
echo "stopped half-way, it left nothing behind (it had started$(for p in $children; do printf ' %s' "$p"; done))"
