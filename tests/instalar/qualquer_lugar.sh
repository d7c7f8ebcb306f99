#!/usr/bin/env bash
# Usage: qualquer_lugar.sh BUILT_GAME SOURCE_DIR PACKAGE_BUILD PREFIX COM_XVFB SHOTS_DIR
# The game finds its data wherever it is started from: the built game from the
# source tree and from /, and an install into a prefix other than the one it
# was configured for, from an empty directory.
set -u
jogo=$1 src=$2 build=$3 prefixo=$4 com_xvfb=$5 fotos=$6
. "$(dirname "$0")/comum.sh"
menu() { timeout 40 bash "$com_xvfb" bash "$(dirname "$0")/menu.sh" "$@"; }

menu "$jogo" "$src" "$fotos/raiz" "$src" || falha "built game started from the source tree"
menu "$jogo" "$src" "$fotos/barra" / || falha "built game started from /"
rm -rf "$prefixo"
cmake --install "$build" --prefix "$prefixo" >/dev/null || { falha "cmake --install failed"; fim; }
[ ! -e /usr/share/games/snackit ] || echo "note: /usr/share/games/snackit exists; the moved install may use it" >&2
menu "$prefixo/games/snackit" "$src" "$fotos/movido" || falha "install moved to $prefixo"
fim
