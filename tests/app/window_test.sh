#!/usr/bin/env bash
# Plays the fixture game in a real window under Xvfb with real pointer and key events:
# a click on the play button of a stretched 400x600 window goes to the second screen, the
# back key (Escape) comes back, and a second back leaves the game.
set -u
bin=$1
logdir=$(mktemp -d)
trap 'kill $xvfb $game 2>/dev/null; rm -rf "$logdir"' EXIT

for n in $(seq 90 120); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$bin" --screen 400x600 2>"$logdir/err" &
game=$!
wait_for() {  # a line on the game's log, within 10 s
  for _ in $(seq 100); do grep -q "$1" "$logdir/err" && return 0; sleep 0.1; done
  echo "never saw: $1"; cat "$logdir/err"; exit 1
}
wid=""
for _ in $(seq 100); do wid=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || { echo "no window"; exit 1; }
wait_for "analytics: view frame 1"
sleep 0.5
# The play button is at (400, 420) on the stage: (200, 420) in a window half as wide.
xdotool mousemove --window "$wid" 200 420 click 1
wait_for "analytics: view frame 2"
xdotool key --window "$wid" Escape
sleep 0.3
[ "$(grep -c 'analytics: view frame 1' "$logdir/err")" -ge 2 ] || { echo "back did not return"; cat "$logdir/err"; exit 1; }
xdotool key --window "$wid" Escape
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then echo "the game did not leave"; exit 1; fi
wait $game; code=$?
[ $code -eq 0 ] || { echo "exit code $code"; exit 1; }
echo "window test passed"
