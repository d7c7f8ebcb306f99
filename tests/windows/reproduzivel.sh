#!/usr/bin/env bash
# Usage: reproduzivel.sh SOURCE_DIR DEPS_DIR WORK_DIR
# Two Windows builds of the same tree, each in a fresh copy in a folder of its
# own (one with a space and accents), with other umasks and time zones, and
# minutes apart; sharing nothing but the checked tarballs in DEPS_DIR. The
# .exe, the zip and the installer must come out byte for byte the same.
# Long: two whole builds, FreeType and Allegro included.
set -euo pipefail
src=$(cd "$1" && pwd)
deps=$(cd "$2" && pwd)
mkdir -p "$3"
work=$(cd "$3" && pwd)
copias=("$work/a/snackit" "$work/outra pasta/ação/snackit")
rm -rf "$work/a" "$work/outra pasta"

construir() { # tree umask TZ
  (cd "$1" && umask "$2" && TZ=$3 make --no-print-directory windows DEPS="$deps" BUILD=build) \
    >"$1.log" 2>&1 || { tail -n 30 "$1.log" >&2; echo "build failed in $1 (log: $1.log)" >&2; exit 1; }
}
for c in "${copias[@]}"; do
  bash "$src/packaging/copiar-arvore.sh" "$src" "$c"
done
construir "${copias[0]}" 002 America/Sao_Paulo
construir "${copias[1]}" 077 Asia/Tokyo

falhas=0
for f in jogo/snackit.exe snackit-*-windows-x64.zip snackit-*-windows-x64-setup.exe; do
  a=$(cd "${copias[0]}/build/windows" && echo $f)
  b="${copias[1]}/build/windows/$a"
  a="${copias[0]}/build/windows/$a"
  if cmp -s "$a" "$b"; then
    echo "same: ${a#"${copias[0]}/build/windows/"} $(sha256sum <"$a" | cut -d' ' -f1)"
  else
    echo "DIFFERENT: ${a#"${copias[0]}/build/windows/"}" >&2
    sha256sum "$a" "$b" >&2
    falhas=1
  fi
done
exit $falhas
