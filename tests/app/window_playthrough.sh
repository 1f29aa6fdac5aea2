#!/usr/bin/env bash
# Plays a scenario in a real window under Xvfb with real pointer events: the script is run
# headless first, noting each pointer event it makes and when; then the game is started in
# a window and xdotool replays those events at the same times. The game must log the
# analytics view EXPECTED (the screen the script ends on) within 15 s of the last event.
#   window_playthrough.sh GAME SCRIPT EXPECTED
set -u
game=$1 script=$2 expected=$3
dir=$(mktemp -d)
xvfb="" pid=""
trap 'kill $pid $xvfb 2>/dev/null; wait $pid $xvfb 2>/dev/null; rm -rf "$dir"' EXIT

"$game" --headless --script "$script" --input-trace "$dir/trace" >"$dir/headless.log" 2>&1 ||
  { echo "the script fails headless:"; cat "$dir/headless.log"; exit 1; }

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$dir" 800x600x24 || { echo "Xvfb did not start"; exit 1; }
SDL_AUDIODRIVER=dummy "$game" --screen 800x600 --ads none 2>"$dir/log" >"$dir/out" &
pid=$!
wid=""
for _ in $(seq 600); do
  wid=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window within 60 s"; cat "$dir/log"; exit 1; }
# The title screen's view is sent at launch: the game's clock starts about then.
for _ in $(seq 300); do grep -q "analytics: view frame 1$" "$dir/log" "$dir/out" 2>/dev/null && break; sleep 0.05; done
start=$(date +%s.%N)
while read -r ms kind x y; do
  at=$(awk -v s="$start" -v ms="$ms" 'BEGIN { printf "%.3f", s + ms / 1000 }')
  now=$(date +%s.%N)
  wait_s=$(awk -v a="$at" -v n="$now" 'BEGIN { d = a - n; printf "%.3f", (d > 0 ? d : 0) }')
  sleep "$wait_s"
  px=$(printf '%.0f' "$x") py=$(printf '%.0f' "$y")
  case $kind in
    move) xdotool mousemove --window "$wid" "$px" "$py" ;;
    down) xdotool mousemove --window "$wid" "$px" "$py" mousedown 1 ;;
    up) xdotool mousemove --window "$wid" "$px" "$py" mouseup 1 ;;
  esac
done <"$dir/trace"
for _ in $(seq 150); do
  grep -q "analytics: view $expected$" "$dir/log" "$dir/out" 2>/dev/null && { echo "reached $expected"; exit 0; }
  sleep 0.1
done
[ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
echo "the window did not reach $expected; the game logged:"
grep "analytics: view" "$dir/log" "$dir/out" | tail -5
exit 1
