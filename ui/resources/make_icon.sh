#!/usr/bin/env bash
# Renders miarowid.svg to the 32 x 32, 16-colour miarowid.png that the program carries.
# Needs rsvg-convert (librsvg2-bin) and pngquant; run it by hand after changing the SVG.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
rsvg-convert -w 32 -h 32 miarowid.svg -o miarowid-full.png
pngquant --force --nofs --strip 16 --output miarowid.png miarowid-full.png
rm -f miarowid-full.png
