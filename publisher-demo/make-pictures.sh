#!/bin/sh
# Regenerates every served PNG under site/dev/img/ from its hand-written SVG in art/.
# Needs rsvg-convert (librsvg). Run from anywhere: ./publisher-demo/make-pictures.sh
set -eu
cd "$(dirname "$0")"
mkdir -p site/dev/img

render() {  # name width height
  rsvg-convert -w "$2" -h "$3" -o "site/dev/img/$1.png" "art/$1.svg"
  echo "site/dev/img/$1.png  $2 x $3"
}

render promo_start    200 160
render promo_end      200 160
render popup_start    400 300
render popup_end      400 300
render moregames_sheet 400 400
