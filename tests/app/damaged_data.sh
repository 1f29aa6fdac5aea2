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
row empty-svg "data/drawings/title/bg.svg: is empty" ': >drawings/title/bg.svg'
row truncated-svg "data/drawings/title/play.svg: is cut short (it does not end with </svg>)" \
  'head -c 500 drawings/title/play.svg >cut && mv cut drawings/title/play.svg'
row text-for-an-svg "data/drawings/shared/fx_heart.svg: is not an SVG" 'echo "not a picture" >drawings/shared/fx_heart.svg'
row svg-without-its-place "data/drawings/title/play.svg: has no viewBox" \
  'sed -i "1s/ viewBox=\"[^\"]*\"//" drawings/title/play.svg'
row svg-place-of-the-wrong-type "data/drawings/title/play.svg: viewBox \"left -58 170 122\" is not four numbers" \
  'sed -i "1s/viewBox=\"-85/viewBox=\"left/" drawings/title/play.svg'
row svg-place-far-away "data/drawings/title/play.svg: viewBox width 1e+30 is outside" \
  'sed -i "1s/ width=\"170\"//; 1s/viewBox=\"-85 -58 170/viewBox=\"-85 -58 1e30/" drawings/title/play.svg'
row svg-shown-huge "data/drawings/makeup/girl/body.svg: data-scale 50 is outside 0 to 10" \
  'sed -i "1s/data-scale=\"0.85\"/data-scale=\"50\"/" drawings/makeup/girl/body.svg'
row svg-of-a-huge-file "data/drawings/title/bg.svg: is larger than 1 MB" \
  'head -c 2000000 /dev/zero | tr "\\0" " " >>drawings/title/bg.svg'
row folder-for-an-svg "data/drawings/title/close.svg: is a folder, not a file" \
  'rm drawings/title/close.svg && mkdir drawings/title/close.svg'
row clip-number-of-the-wrong-type "data/clips/shell/title.json: class intrologo_badge: placement 2: 'x' must be a number, not \"left\"" \
  'sed -i "0,/\"x\": *[-0-9.]*/s//\"x\": \"left\"/" clips/shell/title.json'
row clip-file-cut-short "data/clips/shell/title.json: not a clip library" \
  'head -c 300 clips/shell/title.json >cut && mv cut clips/shell/title.json'
row drawing-a-clip-shows-is-gone "missing drawing 'title/play'" 'rm drawings/title/play.svg'

exit $failed
