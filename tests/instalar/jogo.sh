#!/usr/bin/env bash
# Usage: jogo.sh DEB SOURCE_DIR COM_XVFB SHOTS_DIR
# Installs the .deb with dpkg, starts the installed game from an empty
# directory under Xvfb and expects its menu; always removes the package.
set -u
deb=$1 src=$2 com_xvfb=$3 fotos=$4
. "$(dirname "$0")/comum.sh"
if [ "$(id -u)" != 0 ]; then echo "not root: dpkg -i skipped"; exit 77; fi
[ -f "$deb" ] || { falha "no package at $deb"; fim; }
if dpkg-query -W -f='${Status}' snackit 2>/dev/null | grep -q 'ok installed'; then
  echo "note: a snackit package was installed before; it is replaced and removed" >&2
fi
remover() { dpkg --purge snackit >/dev/null 2>&1 || dpkg --purge snackit >&2; }
trap remover EXIT

# Another dpkg (an apt-get in CI, say) may hold the lock for a while.
for _ in $(seq 30); do
  saida=$(dpkg -i "$deb" 2>&1) && break
  grep -qi lock <<<"$saida" || break
  sleep 2
done
echo "$saida" | tail -n 3
dpkg-query -W -f='${Status}' snackit 2>/dev/null | grep -q 'install ok installed' ||
  { echo "$saida" >&2; falha "dpkg -i did not install snackit"; fim; }

jogo=$(dpkg -L snackit | grep -E '^/usr/(bin|games)/snackit$' | head -n1)
[ -n "$jogo" ] && [ -x "$jogo" ] || { falha "the package puts no snackit in /usr/bin or /usr/games"; fim; }
echo "installed $jogo"
timeout 40 bash "$com_xvfb" bash "$(dirname "$0")/menu.sh" "$jogo" "$src" "$fotos" ||
  falha "the installed game did not show its menu and exit cleanly"
fim
