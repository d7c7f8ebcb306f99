#!/usr/bin/env bash
# Usage: prefixo.sh SOURCE_DIR BUILD_DIR OUT_DIR
# cmake --install into a fresh prefix lays out exactly the expected files:
# every asset the game opens, byte for byte, the entries and every icon size.
set -u
src=$1 build=$2 out=$3
. "$(dirname "$0")/comum.sh"
rm -rf "$out"
cmake --install "$build" --prefix "$out" >/dev/null || { falha "cmake --install failed"; fim; }

achados=$(cd "$out" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
diff <(esperados "$src") <(echo "$achados") >&2 ||
  falha "installed files differ from the expected ones ('<' missing, '>' extra)"

[ -x "$out/games/snackit" ] || falha "games/snackit is not executable"
for a in $(assets_do_jogo "$src"); do
  cmp -s "$src/$a" "$out/share/games/snackit/$a" || falha "share/games/snackit/$a is not the source's $a"
done
[ -f "$out/share/games/snackit/fontes/LICENCA-LiberationSans.txt" ] || falha "the font's licence is not beside it"
for n in $TAMANHOS_ICONE; do
  f=$out/share/icons/hicolor/${n}x$n/apps/snackit.png
  m=$(medidas "$f")
  [ "$m" = "$n $n True" ] || falha "${n}x$n icon is '$m'"
done
# A player cannot read data that is not world-readable.
ruins=$(find "$out/share" \( -type f ! -perm -0444 \) -o \( -type d ! -perm -0555 \))
[ -z "$ruins" ] || falha "not readable by everyone: $ruins"
echo "$(echo "$achados" | wc -l) files installed under $out"
fim
