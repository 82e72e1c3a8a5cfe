#!/usr/bin/env bash
# Renders miarowid.svg to the program's icons: the 32 x 32, 16-colour miarowid.png that the window
# carries, and the true-colour icons/miarowid-N.png of the other sizes (16, 24, 48 and 256 px),
# which the Linux package installs into the hicolor theme; then packs them all into the Windows
# icon (packaging/windows/make_ico.py). The results are committed: run it after changing the SVG.
# Installs rsvg-convert (librsvg2-bin) and pngquant where they are missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
install_packages librsvg2-bin pngquant python3
cd "$ROOT/ui/resources"
rsvg-convert -w 32 -h 32 miarowid.svg -o miarowid-full.png
pngquant --force --nofs --strip 16 --output miarowid.png miarowid-full.png
rm -f miarowid-full.png
mkdir -p icons
for size in 16 24 48 256; do
    rsvg-convert -w "$size" -h "$size" miarowid.svg -o "icons/miarowid-$size.png"
done
python3 "$ROOT/packaging/windows/make_ico.py"
