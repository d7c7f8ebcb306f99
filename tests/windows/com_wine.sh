#!/usr/bin/env bash
# Usage: com_wine.sh PRISTINE DIR COMMAND...  Runs COMMAND with WINEPREFIX set
# to a fresh copy of the pristine prefix in DIR/prefixo, its home and XDG
# folders in DIR, on a private Xvfb (com_xvfb.sh; SNACKIT_XVFB_TELA, by default
# 1024x768x24 here so that Wine's frame fits around an 800 x 600 client area).
# At the end the prefix's programs are stopped; the copy is removed when
# COMMAND passed and kept, for a look, when it failed.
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
parar() {
  timeout 30 wineserver -k 2>/dev/null
  timeout 30 wineserver -w 2>/dev/null
}
trap parar EXIT
bash "$aqui/../com_xvfb.sh" bash -c '"$@"; rc=$?; timeout 30 wineserver -k; timeout 30 wineserver -w; exit $rc' com_wine "$@"
rc=$?
parar
trap - EXIT
[ "$rc" = 0 ] && rm -rf "$dir"
exit "$rc"
