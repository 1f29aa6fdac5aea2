# Sourced by the scripts that play against the demo publisher server.
#   start_demo_server LOG BINARY [ARGS...]   starts it on a free loopback port, logging to LOG;
#                                            sets $server (its process) and $url (its address),
#                                            or says why and exits 1 when it did not start.
start_demo_server() {
  local log=$1 bin=$2
  shift 2
  "$bin" --port 0 "$@" >"$log" 2>&1 &
  server=$!
  url=""
  for _ in $(seq 50); do
    url=$(grep -o 'http://127.0.0.1:[0-9]*' "$log" | head -1)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "the demo server did not start"
  cat "$log"
  exit 1
}
