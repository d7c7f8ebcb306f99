#!/usr/bin/env bash
# Usage: jogo.sh DEB SOURCE_DIR COM_XVFB SHOTS_DIR
# Installs the .deb with dpkg, checks the installed pages, entries and font,
# starts the installed game from an empty directory under Xvfb and expects its
# menu; then purges it and expects nothing left. Root only; skipped when the
# machine already holds a snackit, which it must not touch.
set -u
deb=$1 src=$2 com_xvfb=$3 fotos=$4
. "$(dirname "$0")/comum.sh"
if [ "$(id -u)" != 0 ]; then echo "not root: dpkg -i skipped"; exit 77; fi
[ -f "$deb" ] || { falha "no package at $deb"; fim; }
estado=$(dpkg-query -W -f='${db:Status-Status}' snackit 2>/dev/null)
if [ -n "$estado" ] && [ "$estado" != not-installed ]; then
  echo "skipped: a snackit package is on this machine (dpkg status '$estado'); this test would replace and purge it"
  exit 77
fi
for c in /usr/games/snackit /usr/share/games/snackit; do
  if [ -e "$c" ]; then echo "skipped: $c exists outside any package; dpkg -i would overwrite it"; exit 77; fi
done
instalado=""
remover() { [ -n "$instalado" ] && { dpkg --purge snackit >/dev/null 2>&1 || dpkg --purge snackit >&2; }; }
trap remover EXIT

# Another dpkg (an apt-get in CI, say) may hold the lock for a while.
instalado=1
for _ in $(seq 150); do
  saida=$(dpkg -i "$deb" 2>&1) && break
  grep -qi lock <<<"$saida" || break
  sleep 2
done
echo "$saida" | tail -n 3
dpkg-query -W -f='${Status}' snackit 2>/dev/null | grep -q 'install ok installed' ||
  { echo "$saida" >&2; falha "dpkg -i did not install snackit (make test installs its dependencies)"; fim; }
arquivos=$(dpkg -L snackit)

jogo=/usr/games/snackit
[ -x "$jogo" ] || { falha "the package puts no executable $jogo"; fim; }
readlink -e /usr/share/games/snackit/fontes/arialbd.ttf >/dev/null ||
  falha "the installed font link leads nowhere"
desktop-file-validate /usr/share/applications/snackit.desktop | grep -v ': hint: ' >&2 && falha "installed desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/local.snackit.snackit.metainfo.xml >/dev/null ||
  falha "installed metainfo does not validate"
# The page a Brazilian player's man shows; that locale is built privately
# when the machine has none.
loc=$(mktemp -d)
trap 'rm -rf "$loc"; remover' EXIT
locale -a 2>/dev/null | grep -qix 'pt_BR.utf-\?8' || localedef -i pt_BR -f UTF-8 "$loc/pt_BR.UTF-8" ||
  falha "cannot build the pt_BR.UTF-8 locale (make test installs locales)"
for par in "C.UTF-8:/usr/share/man/man6/snackit.6.gz:NAME" "pt_BR.UTF-8:/usr/share/man/pt_BR/man6/snackit.6.gz:NOME"; do
  IFS=: read -r lingua pagina secao <<<"$par"
  achada=$(LOCPATH=$loc LC_ALL= LANGUAGE= LANG=$lingua man -w snackit 2>&1)
  [ "$achada" = "$pagina" ] || falha "LANG=$lingua man -w snackit: '$achada'"
  LOCPATH=$loc LC_ALL= LANGUAGE= LANG=$lingua MANWIDTH=80 man snackit 2>/dev/null | grep -q "^$secao" ||
    falha "LANG=$lingua man snackit shows no $secao section"
done

echo "installed $jogo"
timeout 40 bash "$com_xvfb" bash "$(dirname "$0")/menu.sh" "$jogo" "$src" "$fotos" ||
  falha "the installed game did not show its menu and exit cleanly"

instalado=""
dpkg --purge snackit >/dev/null || falha "dpkg --purge failed"
sobras=$(while read -r c; do
  [ -d "$c" ] && [ ! -L "$c" ] && continue
  [ -e "$c" ] || [ -L "$c" ] && echo "$c"
done <<<"$arquivos")
for d in /usr/share/games/snackit /usr/share/doc/snackit; do [ -e "$d" ] && sobras+=" $d"; done
[ -z "$sobras" ] || falha "left after the purge: $sobras"
[ -z "$(dpkg-query -W -f='${db:Status-Status}' snackit 2>/dev/null | grep -v not-installed)" ] ||
  falha "dpkg still knows snackit after the purge"
fim
