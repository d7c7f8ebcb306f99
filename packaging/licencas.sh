#!/usr/bin/env bash
# Usage: licencas.sh SOURCE_DIR PREFIX OUT_DIR
# The licence texts every build of the game ships in OUT_DIR: the game's
# code, its pictures and tunes, its font, and Allegro and FreeType from the
# libraries' PREFIX (each build adds those of what else it links in).
set -euo pipefail
raiz=$1 prefixo=$2 saida=$3
mkdir -p "$saida"
cp "$raiz/LICENSE" "$saida/Snackit-MIT.txt"
# The CC BY 4.0 text as debian/copyright holds it, out of its indented form.
sed -n '/^License: CC-BY-4.0$/,/^$/p' "$raiz/debian/copyright" | sed -e '1d' -e '/^$/d' \
  -e 's/^ //' -e 's/^\.$//' >"$saida/imagens-e-musicas-CC-BY-4.0.txt"
cp "$raiz/fontes/LICENCA-LiberationSans.txt" "$saida/fonte-OFL-1.1.txt"
cp "$prefixo/LICENCA-Allegro.txt" "$saida/Allegro-zlib.txt"
{
  printf 'Portions of this software are copyright \302\251 2024 The FreeType\n'
  printf 'Project (www.freetype.org).  All rights reserved.\n\n'
  cat "$prefixo/LICENCA-FreeType.txt"
} >"$saida/FreeType-FTL.txt"
