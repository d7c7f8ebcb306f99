#!/usr/bin/env bash
# Usage: reproduzivel.sh SOURCE_DIR FIRST_PACKAGE_DIR OUT_DIR
# Builds the package a second time from another private copy, at a longer
# path, an hour later by the clock, with umask 077, another time zone and
# locale, and compares it byte for byte with the first build; on a difference
# diffoscope says what differs.
set -u
src=$1 primeira=$2 out=$3
. "$(dirname "$0")/comum.sh"
[ -f "$primeira/snackit.deb" ] || { falha "no first package in $primeira: the package test did not build it"; fim; }
segunda=$out/um-caminho-mais-longo-que-o-da-primeira-vez
rm -rf "$out"
faketime -f '+1h' date -u +"second build at %F %T (faked clock)" || { falha "faketime does not run"; fim; }
(umask 077; export TZ=America/Sao_Paulo LC_ALL=C.UTF-8 LANG=C.UTF-8
 exec faketime -f '+1h' bash "$src/packaging/construir-deb.sh" "$src" "$segunda") ||
  { falha "the second build failed"; fim; }
for a in "$primeira"/*.deb; do
  [ -L "$a" ] && continue
  b=$segunda/$(basename "$a")
  if [ ! -f "$b" ]; then falha "the second build has no $(basename "$a")"; continue; fi
  if cmp -s "$a" "$b"; then echo "identical: $(basename "$a")"; continue; fi
  falha "$(basename "$a") differs between the two builds"
  diffoscope --text "$out/$(basename "$a").diffoscope.txt" "$a" "$b" >/dev/null 2>&1
  head -n 80 "$out/$(basename "$a").diffoscope.txt" >&2
  echo "(whole report: $out/$(basename "$a").diffoscope.txt)" >&2
done
# Neither build's path may reach what is shipped.
for d in "$primeira" "$segunda"; do
  x=$out/busca
  rm -rf "$x"
  for a in "$d"/snackit*.deb; do [ -L "$a" ] || dpkg-deb -x "$a" "$x"; done
  achado=$(grep -rlaF "$d/arvore" "$x")
  [ -z "$achado" ] || falha "the build path $d/arvore is in: $achado"
done
rm -rf "$out/busca"
fim
