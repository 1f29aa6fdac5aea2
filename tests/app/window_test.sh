#!/usr/bin/env bash
# Plays a game binary in a real window under Xvfb with real pointer and key events.
#   window_test.sh BIN WxH [--script FILE] STEP...
# Steps: "click X Y" (window pixels), "move X Y", "key NAME", "sleep S",
#        "see TEXT" (the game's log shows TEXT, within 10 s), "count N TEXT" (at least N times),
#        "quits" (the game leaves by itself with exit code 0, within 5 s),
#        "still S" (no frame is presented for S seconds),
#        "presents S N" (at least N frames are presented in S seconds),
#        "sweep S N" (the pointer goes to and fro over the window for S seconds; at least N
#        frames are presented meanwhile).
# Every frame count is also held to the display's pace: never more frames since launch than
# its refresh rate allows (a loaded machine presents fewer, never more).
# With --script the game first plays the scenario FILE, then opens its window.
# With --held the game's clock is held (--clock-gate) and goes on only as the steps say:
# "sleep S" lets it run S seconds of game time, "see" and "count" let it run while they wait,
# and each click, move and key waits until the game has taken it; so presses land at the
# same moment of the game however loaded the machine is. (The pace steps need a free clock.)
set -u
bin=$1 size=$2
shift 2
held=""
if [ "${1:-}" = --held ]; then held=1; shift; fi
script=()
# A scripted run answers the publisher's fetches itself; a plain one is pointed at port 1,
# privileged and serving nothing, so that a demo server a developer has running is not asked.
if [ "${1:-}" = --script ]; then script=(--script "$2"); shift 2; else script=(--publisher http://127.0.0.1:1); fi
logdir=$(mktemp -d)
xvfb="" game="" mover=""
# The display is gone for good before the next window test starts its own.
trap 'kill $mover $game $xvfb 2>/dev/null; wait $game $xvfb 2>/dev/null; rm -rf "$logdir"' EXIT

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$logdir" 1920x1200x24 || { echo "Xvfb did not start"; exit 1; }

started=$(date +%s.%N)
gate=()
# The game refuses a gate it cannot read: it starts held at 0.
[ -n "$held" ] && printf 0 >"$logdir/gate" && gate=(--clock-gate "$logdir/gate")
SDL_AUDIODRIVER=dummy "$bin" --screen "$size" "${script[@]}" "${gate[@]}" --frame-counter "$logdir/frames" \
  2>"$logdir/err" >"$logdir/out" &
game=$!
wid=""
# By its title, or by the process that owns it (a loaded machine has been seen to miss the
# title for a while). Sixty seconds by the clock: on a loaded machine each look takes long.
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ]; do
  wid=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1)
  [ -n "$wid" ] || wid=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
[ -n "$wid" ] || {
  echo "no window within 60 s; the display holds:"
  xdotool search --name '.' getwindowname %@ 2>&1 | head -20
  cat "$logdir/err"
  exit 1
}

fail() { echo "$1"; echo "--- game log:"; cat "$logdir/err"; echo "--- frames:"; cat "$logdir/frames"; exit 1; }
frames() { awk '/^presented/ {print $2}' "$logdir/frames" 2>/dev/null || echo 0; }
# Sets n to the frames presented so far, after checking that they are no more than the
# display's pace allows since the game started.
paced() {
  local hz limit
  n=$(frames)
  hz=$(awk '/^refresh/ {print $2}' "$logdir/frames")
  limit=$(awk -v a="$started" -v b="$(date +%s.%N)" -v hz="$hz" 'BEGIN {printf "%d", (b - a) * hz + 2}')
  [ "$n" -le "$limit" ] || fail "$n frames presented, more than the ${hz} Hz display asks for ($limit)"
}
sweep() {
  local w=${size%x*} h=${size#*x} x
  while :; do
    for x in $(seq 20 40 $((w - 20))) $(seq $((w - 20)) -40 20); do xdotool mousemove --window "$wid" "$x" $((h / 3)); done
  done
}
# The held clock: what the game reports, how far it may go, and waits on both (30 s at most).
field() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print }' "$logdir/frames" 2>/dev/null; }
limit=0
let_go() { limit=$1; printf '%s' "$1" >"$logdir/gate.new" && mv "$logdir/gate.new" "$logdir/gate"; }
until_true() {  # CONDITION WHAT [gone-is-fine]
  local i
  for i in $(seq 3000); do
    eval "$1" && return 0
    if ! kill -0 "$game" 2>/dev/null; then
      [ -n "${3:-}" ] && return 0
      fail "the game ended while waiting for: $2"
    fi
    sleep 0.01
  done
  fail "waited 30 s for: $2"
}
clock_reached() { awk -v c="$(field clock)" -v t="$1" 'BEGIN { exit !(c != "" && c + 0 >= t + 0) }'; }
run_for() {  # seconds of game time
  let_go "$(awk -v l="$limit" -v s="$1" 'BEGIN { printf "%.3f", l + s * 1000 }')"
  until_true "clock_reached $limit" "the game's clock at $limit ms"
}
if [ -n "$held" ]; then
  until_true '[ -n "$(field clock)" ]' "the window's first counts"
fi
count_of() { local v; v=$(field "$1"); echo "${v:-0}"; }
# Waits until the game has taken its Nth event of a kind (buttons or keys); a press or key
# that makes the game leave is taken too (a later "quits" step judges how it left).
taken() {
  [ -n "$held" ] && until_true "[ \"\$(field $1)\" -ge $2 ]" "$1 at $2" gone-is-fine
  return 0
}
for step in "$@"; do
  set -- $step
  case $1 in
    click)
      b=$(( $(count_of buttons) + 2 ))
      xdotool mousemove --window "$wid" "$2" "$3" click 1
      taken buttons "$b" ;;
    move)
      xdotool mousemove --window "$wid" "$2" "$3"
      [ -n "$held" ] && until_true "[ \"\$(field pointer)\" = '$2 $3' ]" "the pointer at $2 $3" ;;
    key)
      k=$(( $(count_of keys) + 1 ))
      # The key's release may find the window gone when its press made the game leave.
      xdotool key --window "$wid" "$2" 2>/dev/null
      taken keys "$k" ;;
    sleep) if [ -n "$held" ]; then run_for "$2"; else sleep "$2"; fi ;;
    see|count)
      want=1
      if [ "$1" = count ]; then want=$2; shift; fi
      shift
      text="$*"; ok=""
      for _ in $(seq 100); do
        [ "$(grep -cF "$text" "$logdir/err")" -ge "$want" ] && { ok=1; break; }
        if [ -n "$held" ]; then run_for 0.1; else sleep 0.1; fi
      done
      [ -n "$ok" ] || fail "never saw \"$text\" $want time(s)" ;;
    quits)
      [ -n "$held" ] && let_go 1e12
      for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
      kill -0 $game 2>/dev/null && fail "the game did not leave"
      wait $game; code=$?; game=""
      [ $code -eq 0 ] || fail "exit code $code" ;;
    still)
      paced; a=$n; sleep "$2"; paced; b=$n
      [ "$b" -eq "$a" ] || fail "a still screen presented $((b - a)) frames in $2 s" ;;
    presents)
      paced; a=$n; sleep "$2"; paced; b=$n
      [ $((b - a)) -ge "$3" ] || fail "only $((b - a)) frames presented in $2 s, $3 wanted" ;;
    sweep)
      paced; a=$n
      sweep & mover=$!
      sleep "$2"
      kill $mover; wait $mover 2>/dev/null; mover=""
      paced; b=$n
      [ $((b - a)) -ge "$3" ] || fail "only $((b - a)) frames presented while the pointer moved, $3 wanted" ;;
    *) fail "unknown step $step" ;;
  esac
done
echo "window test passed"
