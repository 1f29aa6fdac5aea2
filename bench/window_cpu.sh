#!/usr/bin/env bash
# What a screen costs in a real window under Xvfb: the processor share of the game (user +
# system time from /proc over the sample), its resident memory and the frames it presented.
#   bench/window_cpu.sh BIN [--settle S] [--sample S] [--screen WxH] [--sweep] [-- GAME ARGS...]
# --sweep moves the pointer to and fro over the window while sampling (a moving cursor).
# Prints one line: cpu=..% (the X server's share beside it) rss=..MB presented=N (presented only
# when the game has a frame counter); on the error stream the window's own report and counts.
set -u
bin=$1
shift
settle=5 sample=5 size=800x600 sweep=""
while [ $# -gt 0 ]; do
  case $1 in
    --settle) settle=$2; shift 2 ;;
    --sample) sample=$2; shift 2 ;;
    --screen) size=$2; shift 2 ;;
    --sweep) sweep=1; shift ;;
    --) shift; break ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
done
work=$(mktemp -d)
xvfb="" game="" mover=""
trap 'kill $mover $game $xvfb 2>/dev/null; wait $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tests/support/xvfb.sh"
start_xvfb "$work" 1920x1200x24 || { echo "Xvfb did not start"; exit 1; }

counter=()
"$bin" --help 2>&1 | grep -q -- --frame-counter && counter=(--frame-counter "$work/frames")
SDL_AUDIODRIVER=dummy "$bin" --screen "$size" "${counter[@]}" "$@" >"$work/out" 2>"$work/err" &
game=$!
wid=""
for _ in $(seq 300); do wid=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
[ -n "$wid" ] || { echo "no window"; cat "$work/err"; exit 1; }
sleep "$settle"

ticks() { awk '{print $14 + $15}' "/proc/${1:-$game}/stat"; }
presented() { [ -f "$work/frames" ] && awk '/^presented/ {print $2}' "$work/frames" || echo "-"; }
if [ -n "$sweep" ]; then
  w=${size%x*} h=${size#*x}
  ( while :; do
      for x in $(seq 40 20 $((w - 40))); do xdotool mousemove --window "$wid" "$x" $((h / 3)); sleep 0.01; done
    done ) &
  mover=$!
fi
t0=$(ticks) x0=$(ticks $xvfb) p0=$(presented) s0=$(date +%s.%N)
sleep "$sample"
t1=$(ticks) x1=$(ticks $xvfb) p1=$(presented) s1=$(date +%s.%N)
[ -n "$mover" ] && kill $mover 2>/dev/null
rss=$(awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$game/status")
hz=$(getconf CLK_TCK)
cpu=$(awk -v a="$t0" -v b="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" 'BEGIN {printf "%.1f", (b - a) / hz / (s1 - s0) * 100}')
xcpu=$(awk -v a="$x0" -v b="$x1" -v s0="$s0" -v s1="$s1" -v hz="$hz" 'BEGIN {printf "%.1f", (b - a) / hz / (s1 - s0) * 100}')
frames="-"
[ "$p0" != "-" ] && frames=$((p1 - p0))
echo "cpu=${cpu}% (Xvfb ${xcpu}%) rss=${rss}MB presented=${frames} over $(awk -v a="$s0" -v b="$s1" 'BEGIN {printf "%.1f", b - a}') s"
grep -m2 '^window:' "$work/err" >&2 || true
[ -f "$work/frames" ] && tr '\n' ' ' <"$work/frames" >&2 && echo >&2
exit 0
