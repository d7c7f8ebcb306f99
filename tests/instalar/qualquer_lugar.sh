#!/usr/bin/env bash
# Usage: qualquer_lugar.sh BUILD_DIR CONFIGURED_DATADIR SOURCE_DIR PREFIX COM_XVFB SHOTS_DIR
# The game finds its data wherever it is started from: a built game from the
# source tree and from /, and an install into a prefix other than the one it
# was configured for, from an empty directory. BUILD_DIR was configured with a
# data directory this test owns and keeps absent, so no installed copy on the
# machine can stand in; the controls at the end prove it.
set -u
build=$1 configurado=$2 src=$3 prefixo=$4 com_xvfb=$5 fotos=$6
. "$(dirname "$0")/comum.sh"
menu() { timeout 40 bash "$com_xvfb" bash "$(dirname "$0")/menu.sh" "$@"; }
[ ! -e "$configurado" ] || { falha "$configurado, the data directory of $build, exists: this test cannot control where the game looks"; fim; }
grep -qaF "$configurado" "$build/snackit" || { falha "$build/snackit does not look in $configurado"; fim; }

menu "$build/snackit" "$src" "$fotos/raiz" "$src" || falha "built game started from the source tree"
menu "$build/snackit" "$src" "$fotos/barra" / || falha "built game started from /"
rm -rf "$prefixo"
cmake --install "$build" --prefix "$prefixo" >/dev/null || { falha "cmake --install failed"; fim; }
menu "$prefixo/games/snackit" "$src" "$fotos/movido" || falha "install moved to $prefixo"

# A run that cannot find its data: stderr's lines and the status, its box closed.
sem_dados() {
  local vazio rc
  vazio=$(mktemp -d)
  timeout 40 bash "$com_xvfb" bash "$(dirname "$0")/aviso.sh" "$prefixo/games/snackit" "$vazio"
  rc=$?
  rm -rf "$vazio"
  return $rc
}
dados=$prefixo/share/games/snackit
# Its data moved away, the moved install finds none anywhere: every place it looks is ours.
mv "$dados" "$dados.fora"
linhas=$(sem_dados); rc=$?
esperado=$(assets_do_jogo "$src" | sed 's/^/snackit: cannot load /' | LC_ALL=C sort)
[ "$rc" = 1 ] || falha "without its data the moved install exited with $rc, expected 1"
[ "$linhas" = "$esperado" ] || falha "without its data the moved install found some elsewhere; stderr:"$'\n'"$linhas"
mv "$dados.fora" "$dados"
# A font link that leads nowhere (a package's font removed) is named like a missing file.
ln -sf ../../../fonts/ausente/LiberationSans-Bold.ttf "$dados/fontes/arialbd.ttf"
linhas=$(sem_dados); rc=$?
[ "$rc" = 1 ] && [ "$linhas" = "snackit: cannot load fontes/arialbd.ttf" ] ||
  falha "a dangling font link: status $rc, stderr '$linhas'"
fim
