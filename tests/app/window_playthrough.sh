#!/usr/bin/env bash
# Plays a scenario in a real window under Xvfb with real pointer events: the script is run
# headless first, noting each pointer event it makes and when; then the game is started in
# a window with its clock held (--clock-gate), and each event is replayed by xdotool at its
# moment: the clock is let go up to the event's time, the event is sent, and the clock waits
# until the game has taken it. So the window sees what the headless run saw, however slow
# the machine is. The game must log the analytics view EXPECTED (the screen the script ends
# on) within 30 s of the last event.
#   window_playthrough.sh GAME SCRIPT EXPECTED
set -u
game=$1 script=$2 expected=$3
dir=$(mktemp -d)
xvfb="" pid=""
# Only what this script started, by process id, and waited for.
trap 'kill $pid $xvfb 2>/dev/null; wait $pid $xvfb 2>/dev/null; rm -rf "$dir"' EXIT

"$game" --headless --script "$script" --input-trace "$dir/trace" >"$dir/headless.log" 2>&1 ||
  { echo "the script fails headless:"; cat "$dir/headless.log"; exit 1; }

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$dir" 800x600x24 || { echo "Xvfb did not start"; exit 1; }
# Port 1 is privileged and serves nothing on a developer's machine: the publisher's texts
# fail at once, as they do in the headless run, even while the demo server is up.
# The game refuses a gate it cannot read: it starts held at 0.
printf 0 >"$dir/gate"
SDL_AUDIODRIVER=dummy "$game" --screen 800x600 --ads none --publisher http://127.0.0.1:1 \
  --clock-gate "$dir/gate" --frame-counter "$dir/frames" 2>"$dir/log" >"$dir/out" &
pid=$!
wid=""
deadline=$((SECONDS + 60))  # by the clock: on a loaded machine each look takes long
while [ $SECONDS -lt $deadline ]; do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window within 60 s"; cat "$dir/log"; exit 1; }

fail() {
  echo "$1"
  echo "--- the window's counts:"; cat "$dir/frames" 2>/dev/null
  echo "--- the game logged:"; grep "analytics: view" "$dir/log" "$dir/out" | tail -5
  [ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
  exit 1
}
field() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print }' "$dir/frames" 2>/dev/null; }
# Waits up to 30 s for the shell condition $1.
until_true() {
  local i
  for i in $(seq 3000); do
    eval "$1" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $2"
    sleep 0.01
  done
  fail "waited 30 s for: $2"
}
let_go() { printf '%s' "$1" >"$dir/gate.new" && mv "$dir/gate.new" "$dir/gate"; }
clock_reached() { awk -v c="$(field clock)" -v t="$1" 'BEGIN { exit !(c != "" && c + 0 >= t + 0) }'; }

until_true '[ -n "$(field clock)" ]' "the window's first counts"
# The pointer starts in a known place, so that every move below is one the game sees.
xdotool mousemove --window "$wid" 0 0
until_true '[ "$(field pointer)" = "0 0" ] || clock_reached 0' "the pointer at 0 0"
last="0 0" buttons=0 n=0
while read -r ms kind x y; do
  n=$((n + 1))
  let_go "$ms"
  until_true "clock_reached $ms" "the clock at $ms ms (event $n, $kind)"
  px=$(printf '%.0f' "$x") py=$(printf '%.0f' "$y")
  case $kind in
    move)
      [ "$px $py" = "$last" ] && continue
      xdotool mousemove --window "$wid" "$px" "$py"
      until_true '[ "$(field pointer)" = "$px $py" ]' "the pointer at $px $py (event $n at $ms ms)" ;;
    down | up)
      buttons=$((buttons + 1))
      xdotool mousemove --window "$wid" "$px" "$py" "mouse$kind" 1
      until_true '[ "$(field buttons)" -ge "$buttons" ]' "button $kind at $px $py (event $n at $ms ms)" ;;
  esac
  last="$px $py"
done <"$dir/trace"
# The rest of the round plays out on its own.
let_go 1e12
for _ in $(seq 300); do
  grep -q "analytics: view $expected$" "$dir/log" "$dir/out" 2>/dev/null && { echo "reached $expected after $n events"; exit 0; }
  sleep 0.1
done
fail "the window did not reach $expected"
