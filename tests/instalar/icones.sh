#!/usr/bin/env bash
# Usage: icones.sh SOURCE_DIR
# The committed hicolor icons have their sizes and alpha, and are the same
# drawing as the game's own icon and the art's master (stale after an art
# change otherwise: run packaging/gerar-icones.sh).
set -u
src=$1
. "$(dirname "$0")/comum.sh"
dir=$src/packaging/icones
for n in $TAMANHOS_ICONE; do
  m=$(medidas "$dir/snackit-$n.png")
  [ "$m" = "$n $n True" ] || falha "snackit-$n.png: '$m', expected '$n $n True'"
done
for par in "64 imagens/icone.png" "256 arte/icone-256.png"; do
  set -- $par
  d=$(compare -metric AE -fuzz 2% "$dir/snackit-$1.png" "$src/$2" null: 2>&1)
  [ "$d" = 0 ] || falha "snackit-$1.png differs from $2 in $d pixels"
done
fim
