#!/usr/bin/env bash
# Measures what Velmora costs and prints one table (markdown), every figure from this run:
#   bash bench/perf.sh
# Builds the game and the measuring programs in release mode into build-release/ (with
# PERF_JOBS parallel jobs, all the cores unless told), then: the software renderer's floor
# and each screen's busiest state against it, start-up headless, a paced lap of the play
# order (the longest frame at each screen change, at the first press of a dress-up item and
# when the title is tapped at once; peak memory, and again with the largest publisher
# pictures), an album of 500 looks paged through (frames until each page is in, the longest
# frame, memory), the package size, and a real window under Xvfb (start-up to its first frame,
# processor share and resident memory, memory after 600 new sizes), plus the memory of the
# headless screenshot walks of the whole play order. Progress goes to stderr, the tables to
# stdout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$root/build-release
work=$(mktemp -d)
xvfb="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  # Gone for good before the script ends: wait for exactly what was started.
  for pid in $game $xvfb; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
say() { echo "perf: $*" >&2; }
rows=$work/rows.tsv changes=$work/changes.tsv
: >"$rows"
: >"$changes"
# A row of the table: what, figure, detail, target, met (yes / **no** / -).
row() { printf 'row\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"; }
met() { if awk "BEGIN { exit !($1) }"; then echo yes; else echo "**no**"; fi; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

say "building (release) into build-release/"
bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >"$work/build.log" 2>&1 &&
  cmake --build "$build" -j"${PERF_JOBS:-$(nproc)}" --target velmora velmora_perf_screens velmora_perf_startup \
    velmora_perf_walk velmora_perf_window velmora_perf_launch velmora_perf_album >>"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 1; }
bin=$build/bench

# One at a time, so that no measurement shares the processor with another.
say "floor and busiest states"
"$bin/velmora_perf_screens" >>"$rows"
say "start-up"
"$bin/velmora_perf_startup" >>"$rows"
# The game's rasters of its drawings are kept in a cache of the bench's own, never the user's:
# each lap runs first with it empty (every drawing drawn from its vector) and then again with
# what the first left in it.
export XDG_CACHE_HOME=$work/cache
cold() { rm -rf "$XDG_CACHE_HOME/velmora"; }
for screen in 800x600 2048x1536; do
  args=() named=""
  [ "$screen" = 800x600 ] || args=(--screen "$screen") named=" at $screen"
  for cache in cold warm; do
    say "paced lap of the play order$named, $cache cache (about a minute)"
    [ "$cache" = cold ] && cold
    "$bin/velmora_perf_walk" "${args[@]}" --note "$cache cache" >"$work/walk.tsv"
    grep '^change' "$work/walk.tsv" >>"$changes" || true
    grep '^row' "$work/walk.tsv" >>"$rows" || true
  done
done
say "the lap again with 2048 x 2048 publisher pictures (about a minute)"
"$bin/velmora_perf_walk" --large-pictures >>"$rows"
say "an album of 500 looks, opened and paged through at a window's pace"
"$bin/velmora_perf_album" --looks 500 --pages 20 >>"$rows"

# The package: the project's own packaging when there is one; always our own measure too.
limit=$((1024 * 1024))
if [ -f scripts/package.sh ]; then
  say "package (scripts/package.sh)"
  line=$(JOBS=${PERF_JOBS:-$(nproc)} bash scripts/package.sh "$build" 2>"$work/package.log" | tail -1 || true)
  if [[ $line =~ ^package:\ ([0-9]+)\ bytes,\ ([0-9]+)\ bytes\ as\ tar\.xz ]]; then
    xz=${BASH_REMATCH[2]}
    row "Package (scripts/package.sh)" "$((xz / 1024)) kB as tar.xz" "folder $(mb $((BASH_REMATCH[1] / 1024)))" \
      "< 1 MB tar.xz" "$(met "$xz < $limit")"
  else
    row "Package (scripts/package.sh)" "n/a" "the script gave no size line" "< 1 MB tar.xz" "-"
  fi
else
  row "Package (scripts/package.sh)" "n/a" "no scripts/package.sh yet" "< 1 MB tar.xz" "-"
fi
say "package (our own measure: stripped binary and data/)"
mkdir -p "$work/own/velmora"
strip -o "$work/own/velmora/velmora" "$build/velmora"
cp -r "$build/data" "$work/own/velmora/data"
# What a build folder keeps of older builds is no part of the game: the drawings are SVG.
find "$work/own/velmora/data/drawings" -type f ! -name '*.svg' -delete
filter=()
[ "$(uname -m)" = x86_64 ] && filter=(--x86)
tar -C "$work/own" --sort=name -cf - velmora | xz "${filter[@]}" --lzma2=preset=9e -T1 >"$work/own.tar.xz"
xz=$(stat -c %s "$work/own.tar.xz")
folder=$(du -sb "$work/own/velmora" | cut -f1)
row "Package, own measure (stripped binary + data/)" "$((xz / 1024)) kB as tar.xz" "folder $(mb $((folder / 1024)))" \
  "< 1 MB tar.xz" "$(met "$xz < $limit")"

# The browser build as a first visit fetches it: every file of the folder to upload (the page's
# service worker keeps them all), each as a host sends it gzipped (its .gz copy; as it is when
# it would not shrink). Made by scripts/web-build.sh, which perf.sh does not run.
www=$root/build-web/www
if [ -f "$www/index.html" ]; then
  say "browser download (build-web/www)"
  sent=0 files=0
  while read -r f; do
    if [ -f "$f.gz" ]; then n=$(stat -c %s "$f.gz"); else n=$(stat -c %s "$f"); fi
    sent=$((sent + n)) files=$((files + 1))
  done < <(find "$www" -type f ! -name '*.gz' ! -name '*.br')
  row "Browser download (every file of build-web/www, gzipped)" "$(mb $((sent / 1024)))" \
    "$files files; built $(date -r "$www/index.html" '+%Y-%m-%d %H:%M')" "< 2.5 MB" "$(met "$sent < 2.5 * 1024 * 1024")"
else
  row "Browser download (every file of build-web/www, gzipped)" "n/a" "no build-web/www: run scripts/web-build.sh" "< 2.5 MB" "-"
fi

# A real window under Xvfb.
. "$root/tests/support/xvfb.sh"
start_xvfb "$work" 1920x1200x24 || { say "Xvfb did not start"; exit 1; }
# A plain launch is pointed at port 1, privileged and serving nothing, so that a demo server a
# developer has running is not asked.
say "window: start-up to the first frame"
"$bin/velmora_perf_launch" 7 --cold "$XDG_CACHE_HOME" "$build/velmora" --ads none --publisher http://127.0.0.1:1 >>"$rows"
"$bin/velmora_perf_launch" 7 "$build/velmora" --ads none --publisher http://127.0.0.1:1 >>"$rows"
hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# window NAME SETTLE_S STILL|MOVING COMMAND...: the processor share of the game over 5 s,
# SETTLE_S seconds after its window appeared, and its resident memory at the end.
window() {
  local name=$1 settle=$2 kind=$3
  shift 3
  SDL_AUDIODRIVER=dummy "$@" >"$work/window.log" 2>&1 &
  game=$!
  local wid=""
  for _ in $(seq 300); do
    wid=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] && sleep "$settle"
  if [ -z "$wid" ] || ! kill -0 "$game" 2>/dev/null; then
    row "Window: $name" "n/a" "no window within 30 s, or it closed: $(tail -1 "$work/window.log")" "-" "**no**"
  else
    local t0 w0 t1 w1
    t0=$(ticks $game) w0=$(date +%s.%N)
    sleep 5
    t1=$(ticks $game) w1=$(date +%s.%N)
    local rss share target
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
    share=$(awk -v a="$t0" -v b="$t1" -v s="$w0" -v e="$w1" -v hz="$hz" 'BEGIN { printf "%.1f", (b - a) / hz / (e - s) * 100 }')
    if [ "$kind" = MOVING ]; then target=25; else target=5; fi
    row "Window: $name, processor" "$share % of a core" "utime+stime over 5 s" "< $target %" "$(met "$share < $target")"
    row "Window: $name, resident memory" "$(mb "$rss")" "VmRSS" "< 150 MB" "$(met "$rss < 150 * 1024")"
  fi
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=""
}
say "window: still title screen"
window "still title screen" 4 STILL "$build/velmora" --ads none --publisher http://127.0.0.1:1
say "window: still shop"
window "still shop (level4, all bought)" 1 STILL "$bin/velmora_perf_window" bench/window_shop_still.txt
say "window: moving shop"
window "moving shop (level3: sparkles, dream, slide-in)" 0.3 MOVING "$bin/velmora_perf_window" bench/window_shop_moving.txt
# 600 new sizes one after another (a phone turned over and over, a window dragged), each
# drawn before the next, then the first size again: the memory it ends with against the
# first size's. The title screen, whose shell pictures are kept for every screen.
say "window: 600 new sizes"
SDL_AUDIODRIVER=dummy "$build/velmora" --ads none --publisher http://127.0.0.1:1 --frame-counter "$work/frames" \
  >"$work/window.log" 2>&1 &
game=$!
wid=""
for _ in $(seq 300); do
  wid=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
presented() { awk '/^presented/ { print $2 }' "$work/frames" 2>/dev/null || echo 0; }
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$game/status"; }
if [ -n "$wid" ] && sleep 4 && kill -0 "$game" 2>/dev/null; then
  before=$(rss)
  for i in $(seq 600); do
    p=$(presented)
    xdotool windowsize "$wid" $((400 + (i * 37) % 1200)) $((300 + (i * 53) % 900)) 2>/dev/null || true
    for _ in $(seq 200); do [ "$(presented)" -gt "$p" ] && break; sleep 0.005; done
  done
  xdotool windowsize "$wid" 800 600 2>/dev/null || true
  sleep 3
  after=$(rss)
  row "Window: 600 new sizes, resident memory" "$(mb "$after")" \
    "the title, sizes from 400 × 300 to 1600 × 1200 each drawn, then 800 × 600 again for 3 s; $(mb "$before") at 800 × 600 before" \
    "≤ 10 MB over the first size" "$(met "$after - $before <= 10 * 1024")"
else
  row "Window: 600 new sizes, resident memory" "n/a" "no window within 30 s, or it closed: $(tail -1 "$work/window.log")" "-" "**no**"
fi
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""

# The headless screenshot walks of the whole play order (the shops, the spa, the studio, the
# dress-up and the final screen) write their pictures relative to where they run: each runs
# in a copy in a temp folder, so that no checked-in screenshot is overwritten.
say "headless screenshot walks"
worst=0 each="" failed=""
for walk in shops spa makeup dressup; do
  mkdir -p "$work/shots/$walk/docs/screenshots" "$work/shots/$walk/saved"
  cp "docs/screenshots/$walk.txt" "$work/shots/$walk/docs/screenshots/"
  ln -s "$root/tests" "$work/shots/$walk/tests"
  if (cd "$work/shots/$walk" && /usr/bin/time -v "$build/velmora" --headless --script "docs/screenshots/$walk.txt" \
        --save-dir saved) >"$work/shots.log" 2>&1; then
    kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/shots.log")
    each="$each${each:+, }$walk.txt $(mb "$kb")"
    [ "$kb" -gt "$worst" ] && worst=$kb
  else
    failed="$failed $walk.txt: $(tail -1 "$work/shots.log")"
  fi
done
if [ -z "$failed" ]; then
  row "Headless screenshot walks of the play order, peak resident memory" "$(mb "$worst")" \
    "/usr/bin/time -v, docs/screenshots/: $each" "< 100 MB" "$(met "$worst < 100 * 1024")"
else
  row "Headless screenshot walks of the play order, peak resident memory" "n/a" "a walk failed:$failed" "< 100 MB" "**no**"
fi

echo "Velmora $(git rev-parse --short HEAD), release build; $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo
echo "| Measure | Figure | Detail | Target | Met |"
echo "|---|---|---|---|---|"
awk -F'\t' '$1 == "row" { printf "| %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6 }' "$rows"
echo
echo "| Screen change | Longest frame | ≤ 16 ms |"
echo "|---|---|---|"
awk -F'\t' '{ printf "| %s | %s | %s |\n", $2, $3, $4 }' "$changes"
