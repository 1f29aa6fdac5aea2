#!/usr/bin/env bash
# Each row damages a fresh copy of the game's data folder one way and starts the game beside
# it as a player would, for a window (on SDL's dummy drivers): the game must stop before its
# window opens, exit 2, and name the file and what is wrong with it on its first line.
#   damaged_data.sh GAME DATA
set -u
game=$1 data=$2
# Beside the game, so that it can be linked rather than copied.
work=$(mktemp -d "$(dirname "$game")/damaged-data.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

# A PNG's width and height, big-endian at bytes 16 to 23, set to W and H in place.
png_size() {  # FILE W H
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x\\x%02x\\x%02x\\x%02x\\x%02x' \
    $(($2 >> 24 & 255)) $(($2 >> 16 & 255)) $(($2 >> 8 & 255)) $(($2 & 255)) \
    $(($3 >> 24 & 255)) $(($3 >> 16 & 255)) $(($3 >> 8 & 255)) $(($3 & 255)))" |
    dd of="$1" bs=1 seek=16 conv=notrunc status=none
}

row() {  # NAME "WHAT THE FIRST LINE SAYS" DAMAGE (shell, run inside the copy of data/)
  local name=$1 want=$2 damage=$3 dir=$work/$1 code
  mkdir -p "$dir"
  ln "$game" "$dir/velmora" 2>/dev/null || cp "$game" "$dir/velmora"
  # Whole files, never links: a sanitizer build's drawings are a link to the normal build's,
  # and the damage must reach the copy alone.
  cp -rL "$data" "$dir/data"
  if [ -n "$(find "$dir/data" -type l)" ]; then echo "FAIL $name: the copy holds links"; failed=1; return; fi
  (cd "$dir/data" && eval "$damage") || { echo "FAIL $name: the damage did not apply"; failed=1; return; }
  # Port 1 serves nothing: a game that did start would ask no real publisher.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$dir/velmora" --publisher http://127.0.0.1:1 \
    >"$dir/out" 2>"$dir/err"
  code=$?
  local first
  first=$(grep -m1 '^velmora: ' "$dir/err")
  if [ "$code" != 2 ] || [[ "$first" != *"$want"* ]] || grep -q '^window: ' "$dir/err" ||
    [ "$(wc -l <"$dir/err")" -gt 3 ]; then
    echo "FAIL $name: exit $code, wanted 2 and a first line with: $want"
    head -c 2000 "$dir/err"
    echo
    failed=1
  else
    echo "ok   $name: $first"
  fi
  rm -rf "$dir"
}

row no-data-folder "data: the game's data folder is missing" 'rm -rf "$PWD"'
row no-drawings-folder "data/drawings: is missing" 'rm -rf drawings'
row no-clips-folder "data/clips: is missing" 'rm -rf clips'
row no-colour-table "data/colours.json: is missing" 'rm colours.json'
row colour-table-garbled "data/colours.json: not a colour table" 'echo "{named:" >colours.json'
row empty-png "data/drawings/title/bg.png: is empty" ': >drawings/title/bg.png'
row truncated-png "data/drawings/title/play.png: is cut short" \
  'head -c 500 drawings/title/play.png >cut && mv cut drawings/title/play.png'
row text-for-a-png "data/drawings/shared/fx_heart.png: is not a PNG" 'echo "not a picture" >drawings/shared/fx_heart.png'
row png-of-a-huge-size "data/drawings/title/bg.png: claims 100000 x 100000 pixels" 'png_size drawings/title/bg.png 100000 100000'
row drawing-place-of-the-wrong-type "data/drawings/title/play.json: x must be a number, not \"left\"" \
  'sed -i "s/\"x\": [-0-9.]*/\"x\": \"left\"/" drawings/title/play.json'
row drawing-place-far-away "data/drawings/title/play.json: w 1e+30 is outside" \
  'sed -i "s/\"w\": [0-9.]*/\"w\": 1e30/" drawings/title/play.json'
row drawing-without-its-place "data/drawings/title/play.json: is missing" 'rm drawings/title/play.json'
row drawing-place-garbled "data/drawings/title/play.json: is not a JSON object" 'echo "[1, 2" >drawings/title/play.json'
row tiles-of-a-huge-size "data/drawings/makeup/girl/body.json: pw 100000 is outside 1 to 8192" \
  'sed -i "s/\"pw\": [0-9]*/\"pw\": 100000/; s/\"ph\": [0-9]*/\"ph\": 100000/" drawings/makeup/girl/body.json'
row tile-missing "data/drawings/makeup/girl/body@0_1.png: is missing" 'rm drawings/makeup/girl/body@0_1.png'
row tile-outside-the-drawing "data/drawings/makeup/girl/body.json: tile 2: py 5000 is outside" \
  'sed -i "s/\"py\": 2048/\"py\": 5000/" drawings/makeup/girl/body.json'
row tile-from-another-folder "data/drawings/makeup/girl/body.json: tile 2: file must be the name of a PNG" \
  'sed -i "s|body@0_1.png|../../title/bg.png|" drawings/makeup/girl/body.json'
row clip-number-of-the-wrong-type "data/clips/shell/title.json: class intrologo_badge: placement 2: 'x' must be a number, not \"left\"" \
  'sed -i "0,/\"x\": *[-0-9.]*/s//\"x\": \"left\"/" clips/shell/title.json'
row clip-file-cut-short "data/clips/shell/title.json: not a clip library" \
  'head -c 300 clips/shell/title.json >cut && mv cut clips/shell/title.json'
row drawing-a-clip-shows-is-gone "missing drawing 'title/play'" 'rm drawings/title/play.png drawings/title/play.json'

exit $failed
