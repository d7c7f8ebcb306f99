#!/usr/bin/env bash
# Usage: prefixo.sh DIR  Makes the run's pristine Wine prefix in DIR, for a
# player named João (C:\users\João), under a private Xvfb and home; each test
# then works in a copy of it (com_wine.sh).
set -euo pipefail
dir=$1
aqui=$(cd "$(dirname "$0")" && pwd)
. "$aqui/ambiente.sh"
rm -rf "$dir"
mkdir -p "$dir"
ambiente_wine "$dir"
bash "$aqui/../com_xvfb.sh" bash -c 'wineboot -i && wineserver -w'
# Wine links the profile's Desktop, Documents... to $HOME: real folders of the
# prefix instead, so that nothing a test does lands outside it.
for l in "$WINEPREFIX/drive_c/users/$USER"/*; do
  if [ -L "$l" ]; then rm "$l" && mkdir "$l"; fi
done
rm -rf "$dir/casa"
[ -f "$WINEPREFIX/user.reg" ] && [ -d "$WINEPREFIX/drive_c/users/$USER" ] ||
  { echo "prefixo.sh: wineboot made no prefix for $USER in $WINEPREFIX" >&2; exit 1; }
echo "pristine prefix: $WINEPREFIX ($(du -sh "$WINEPREFIX" | cut -f1))"
