#!/usr/bin/env bash
# Renders the desktop icon at every hicolor size from the icon's SVG.
# Needs librsvg2-bin and optipng. Run from anywhere: bash packaging/gerar-icones.sh
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
saida=$raiz/packaging/icones
mkdir -p "$saida"
for n in 16 24 32 48 64 128 256; do
  rsvg-convert -f png -w "$n" -h "$n" -o "$saida/snackit-$n.png" "$raiz/arte/svg/icone.svg"
  optipng -quiet -o2 -strip all "$saida/snackit-$n.png"
done
# The web app's icons: the sizes a browser asks of an installable page.
mkdir -p "$raiz/packaging/web/icones"
for n in 192 512; do
  rsvg-convert -f png -w "$n" -h "$n" -o "$raiz/packaging/web/icones/snackit-$n.png" "$raiz/arte/svg/icone.svg"
  optipng -quiet -o2 -strip all "$raiz/packaging/web/icones/snackit-$n.png"
done
