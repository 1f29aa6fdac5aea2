#!/usr/bin/env bash
# Plays a game binary in a real window under Xvfb with real pointer and key events.
#   window_test.sh BIN WxH STEP...
# Steps: "click X Y" (window pixels), "move X Y", "key NAME", "sleep S",
#        "see TEXT" (the game's log shows TEXT, within 10 s), "count N TEXT" (at least N times),
#        "quits" (the game leaves by itself with exit code 0, within 5 s).
set -u
bin=$1 size=$2
shift 2
logdir=$(mktemp -d)
xvfb="" game=""
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$logdir"' EXIT

# Xvfb picks a free display itself and writes its number, so tests can run side by side.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$logdir/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$logdir/display" ] && break; sleep 0.05; done
[ -s "$logdir/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -1 "$logdir/display")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$bin" --screen "$size" 2>"$logdir/err" >"$logdir/out" &
game=$!
wid=""
for _ in $(seq 300); do wid=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || { echo "no window within 30 s"; cat "$logdir/err"; exit 1; }

fail() { echo "$1"; echo "--- game log:"; cat "$logdir/err"; exit 1; }
for step in "$@"; do
  set -- $step
  case $1 in
    click) xdotool mousemove --window "$wid" "$2" "$3" click 1 ;;
    move) xdotool mousemove --window "$wid" "$2" "$3" ;;
    key) xdotool key --window "$wid" "$2" ;;
    sleep) sleep "$2" ;;
    see|count)
      want=1
      if [ "$1" = count ]; then want=$2; shift; fi
      shift
      text="$*"; ok=""
      for _ in $(seq 100); do
        [ "$(grep -cF "$text" "$logdir/err")" -ge "$want" ] && { ok=1; break; }
        sleep 0.1
      done
      [ -n "$ok" ] || fail "never saw \"$text\" $want time(s)" ;;
    quits)
      for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
      kill -0 $game 2>/dev/null && fail "the game did not leave"
      wait $game; code=$?; game=""
      [ $code -eq 0 ] || fail "exit code $code" ;;
    *) fail "unknown step $step" ;;
  esac
done
echo "window test passed"
