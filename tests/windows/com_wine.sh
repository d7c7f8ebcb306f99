#!/usr/bin/env bash
# Usage: com_wine.sh PRISTINE DIR COMMAND...  Runs COMMAND with WINEPREFIX set
# to a fresh copy of the pristine prefix in DIR/prefixo, its home and XDG
# folders in DIR, on a private Xvfb (com_xvfb.sh; SNACKIT_XVFB_TELA, by default
# 1024x768x24 here so that Wine's frame fits around an 800 x 600 client area).
# At the end, also when stopped, the prefix's programs are ended; the copy is
# removed when COMMAND passed and kept, for a look, when it failed: in DIR, or
# where SNACKIT_GUARDAR_FALHA names.
set -u
limpo=$1 dir=$2
shift 2
aqui=$(cd "$(dirname "$0")" && pwd)
. "$aqui/ambiente.sh"
[ -f "$limpo/prefixo/user.reg" ] || { echo "com_wine: no pristine prefix in $limpo" >&2; exit 2; }
rm -rf "$dir"
mkdir -p "$dir"
ambiente_wine "$dir"
cp -a --reflink=auto "$limpo/prefixo" "$WINEPREFIX" || exit 2
export SNACKIT_XVFB_TELA=${SNACKIT_XVFB_TELA:-1024x768x24}
filho=""
parar() {
  # com_xvfb.sh stops its command and its X server when told to.
  [ -n "$filho" ] && kill "$filho" 2>/dev/null && wait "$filho" 2>/dev/null
  timeout 30 wineserver -k 2>/dev/null
  timeout 30 wineserver -w 2>/dev/null
}
trap parar EXIT
trap 'exit 143' TERM INT HUP
bash "$aqui/../com_xvfb.sh" "$@" &
filho=$!
wait "$filho"
rc=$?
filho=""
parar
trap - EXIT
if [ "$rc" = 0 ]; then
  rm -rf "$dir"
elif [ -n "${SNACKIT_GUARDAR_FALHA:-}" ]; then
  # repetir.sh runs the same test again into DIR: the failed run's folder goes beside its log
  rm -rf "$SNACKIT_GUARDAR_FALHA" && mv "$dir" "$SNACKIT_GUARDAR_FALHA"
fi
exit "$rc"
