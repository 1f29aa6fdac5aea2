#!/usr/bin/env bash
# Plays the final screen's script, then looks at the pictures it saved with an independent
# decoder: two files, each a baseline JPEG of exactly 800 x 600 that djpeg opens, the two
# different (the first was taken while she slid in), and each showing a picture, not a blank.
#   check_saved_pictures.sh GAME SCRIPT
set -u
game=$1 script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --script "$script" --save-dir "$dir/saves" || { echo "the script failed"; exit 1; }
shopt -s nullglob
files=("$dir"/saves/*.jpg)
[ ${#files[@]} -eq 2 ] || { echo "expected two saved pictures, found ${#files[@]}: ${files[*]}"; exit 1; }
for f in "${files[@]}"; do
  # A baseline JPEG starts its frame with SOF0 (FF C0); a progressive one would say FF C2.
  od -An -tx1 -v "$f" | tr -d ' \n' | grep -q 'ffc0' || { echo "$f: not a baseline JPEG"; exit 1; }
  djpeg -pnm -outfile "$dir/p.ppm" "$f" || { echo "$f: djpeg cannot open it"; exit 1; }
  header=$(head -c 15 "$dir/p.ppm" | tr '\n' ' ')
  case "$header" in "P6 800 600 255 "*) ;; *) echo "$f: not 800 x 600 ($header)"; exit 1 ;; esac
  # A made-up, dressed girl in a room: many colours, not one flat fill.
  colours=$(tail -c +16 "$dir/p.ppm" | od -An -tx1 -w3 -v | sort -u | head -200 | wc -l)
  [ "$colours" -ge 200 ] || { echo "$f: only $colours colours: a blank picture?"; exit 1; }
done
cmp -s "${files[0]}" "${files[1]}" && { echo "the two pictures are the same"; exit 1; }
echo "two baseline 800 x 600 JPEGs"
