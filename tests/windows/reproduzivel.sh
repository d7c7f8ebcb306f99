#!/usr/bin/env bash
# Usage: reproduzivel.sh SOURCE_DIR DEPS_DIR WORK_DIR [BUILT_DIR]
# A second Windows build of the same tree, in a fresh copy in a folder of its
# own (with a space and accents), with another umask and time zone, sharing
# nothing but the checked tarballs in DEPS_DIR: its .exe, zip and installer
# must be byte for byte those of BUILT_DIR (what make windows left, at another
# time, in another folder). Without BUILT_DIR, two such copies are built and
# compared. Long: a whole build each, FreeType and Allegro included.
set -euo pipefail
src=$(cd "$1" && pwd)
deps=$(cd "$2" && pwd)
mkdir -p "$3"
work=$(cd "$3" && pwd)
rm -rf "$work/a" "$work/outra pasta"
# The copies hold no .git: each is dated as the tree itself was.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
  [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  export SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
fi

construir() { # tree umask TZ
  (cd "$1" && umask "$2" && TZ=$3 make --no-print-directory windows DEPS="$deps" BUILD=build) \
    >"$1.log" 2>&1 || { tail -n 30 "$1.log" >&2; echo "build failed in $1 (log: $1.log)" >&2; exit 1; }
}
copia() { # tree umask TZ: a fresh copy built; prints its build/windows
  bash "$src/packaging/copiar-arvore.sh" "$src" "$1"
  construir "$1" "$2" "$3"
  echo "$1/build/windows"
}

if [ $# -ge 4 ]; then
  a=$(cd "$4" && pwd)
else
  a=$(copia "$work/a/snackit" 002 America/Sao_Paulo)
fi
b=$(copia "$work/outra pasta/ação/snackit" 077 Asia/Tokyo)

falhas=0
for f in jogo/snackit.exe snackit-*-windows-x64.zip snackit-*-windows-x64-setup.exe; do
  n=$(cd "$a" && echo $f)
  if [ -f "$a/$n" ] && cmp -s "$a/$n" "$b/$n"; then
    echo "same: $n $(sha256sum <"$a/$n" | cut -d' ' -f1)"
  else
    echo "DIFFERENT: $n" >&2
    sha256sum "$a/$n" "$b/$n" >&2 || true
    falhas=1
  fi
done
[ $falhas = 0 ] && rm -rf "$work/a" "$work/outra pasta"
exit $falhas
