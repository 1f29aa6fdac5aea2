#!/usr/bin/env bash
# The rasters of the drawings kept between runs in the user's cache folder ($XDG_CACHE_HOME):
# a second run reads them back and shows the same screen; every kept raster damaged (cut
# short, or garbage) is drawn again and never shown broken; a cache folder that cannot be
# made or written to only costs the drawing again, the game plays the same.
#   raster_cache.sh GAME
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
# The title, its instructions and the first shop, with a picture of each.
cat >walk.txt <<'SCRIPT'
wait 1200
screenshot title.png
press playBut
wait 1000
screenshot instructions.png
press playBut1
wait 5200
screenshot shop.png
SCRIPT

run() {  # NAME XDG_CACHE_HOME: the walk, its pictures into NAME/
  mkdir -p "$1"
  (cd "$1" && XDG_CACHE_HOME=$2 timeout 120 "$game" --headless --script ../walk.txt >out 2>&1) ||
    { echo "FAIL $1: the walk did not hold: $(tail -3 "$1/out")"; failed=1; }
}
same() {  # NAME: its pictures are the first run's, pixel for pixel
  for shot in title instructions shop; do
    cmp -s "first/$shot.png" "$1/$shot.png" || { echo "FAIL $1: $shot.png differs from the first run's"; failed=1; }
  done
  [ $failed = 0 ] && echo "ok   $1: the same screens"
}
rasters() { find "$work/cache/velmora" -name '*.raster' | wc -l; }

run first "$work/cache"
kept=$(rasters)
if [ "$kept" -lt 20 ]; then echo "FAIL first: $kept rasters kept"; failed=1; fi
echo "ok   first: $kept rasters kept, $(du -sk "$work/cache/velmora" | cut -f1) kB"
# Read back, not drawn again: each file is the one written (a new one is renamed into place,
# another inode), and reading it marked it used.
inodes() { stat -c %i "$work/cache/velmora"/*.raster | sort; }
inodes >inodes.before
touch -d 2001-01-01 "$work/cache/velmora"/*.raster
run second "$work/cache"
same second
inodes >inodes.after
cmp -s inodes.before inodes.after || { echo "FAIL second: rasters were written again"; failed=1; }
used=$(find "$work/cache/velmora" -name '*.raster' -newermt 2002-01-01 | wc -l)
[ "$used" = "$kept" ] || { echo "FAIL second: $used of $kept rasters read back"; failed=1; }

# Every kept raster damaged: half of them cut short, the others garbage of their own length.
i=0
for f in "$work/cache/velmora"/*.raster; do
  if [ $((i % 2)) = 0 ]; then head -c $(($(stat -c %s "$f") / 2)) "$f" >cut && mv cut "$f"
  else head -c "$(stat -c %s "$f")" /dev/urandom >"$f"; fi
  i=$((i + 1))
done
sums() { (cd "$work/cache/velmora" && md5sum ./*.raster | sort); }
sums >damaged.sums
run damaged "$work/cache"
same damaged
sums >redrawn.sums
[ -z "$(comm -12 damaged.sums redrawn.sums)" ] || { echo "FAIL damaged: a damaged raster was kept"; failed=1; }
# ...and kept whole again: a run after it reads every one back, as the second did.
run after_damage "$work/cache"
same after_damage

# A cache folder that cannot be made (a file in its way) or written to (under /proc).
: >"$work/a_file"
run in_the_way "$work/a_file"
same in_the_way
run unwritable /proc/self
same unwritable
exit $failed
