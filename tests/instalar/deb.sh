#!/usr/bin/env bash
# Usage: deb.sh SOURCE_DIR BUILD_DIR OUT_DIR PROJECT_VERSION
# CPack builds the .deb from a build configured for /usr; its control fields,
# dependencies and contents are what a Debian 12 machine needs.
set -u
src=$1 build=$2 out=$3 versao=$4
. "$(dirname "$0")/comum.sh"
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; falha "cpack failed"; fim; }
debs=("$out"/snackit_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { falha "expected one snackit_*.deb in $out"; fim; }
deb=${debs[0]}
ln -sf "$(basename "$deb")" "$out/snackit.deb"
dpkg-deb -I "$deb"

f() { dpkg-deb -f "$deb" "$1"; }
for par in "Package=snackit" "Version=$versao-1" "Architecture=$(dpkg --print-architecture)" \
    "Section=games" "Priority=optional" "Maintainer=Snackit <dev@snackit.local>"; do
  [ "$(f "${par%%=*}")" = "${par#*=}" ] || falha "${par%%=*} is '$(f "${par%%=*}")', expected '${par#*=}'"
done
[ -n "$(f Description | sed -n 2p)" ] || falha "no long description"

dep=$(f Depends)
tem_dep() { tr ',' '\n' <<<"$dep" | sed 's/^ *//; s/ .*//' | grep -qxF "$1"; }
for p in liballegro5.2 liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 \
    liballegro-acodec5.2; do
  tem_dep "$p" || falha "Depends lacks $p"
done
tem_dep liballegro-dialog5.2 && falha "Depends names the dialog add-on, which the game opens only for its message box"
grep -q '^liballegro-dialog5.2 ' <<<"$(f Recommends)" || falha "Recommends lacks liballegro-dialog5.2"

x=$out/conteudo
dpkg-deb -x "$deb" "$x"
bin=$x/usr/games/snackit
# Every shared library the packaged game links against comes from a package it depends on.
for lib in $(objdump -p "$bin" | awk '/NEEDED/ {print $2}'); do
  caminho=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
  pac=""
  for c in "$caminho" "$(readlink -f "$caminho")" "/usr${caminho#/usr}" "${caminho#/usr}"; do
    pac=$(dpkg -S "$c" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$pac" ] && break
  done
  if [ -z "$pac" ]; then falha "$lib: no package provides it"; continue; fi
  tem_dep "$pac" || falha "the game links $lib from $pac, which Depends does not name"
done
# The game finds its data through the path compiled in, so it must be the package's.
grep -qaF /usr/share/games/snackit "$bin" || falha "the packaged binary does not look in /usr/share/games/snackit"

lista=$(dpkg-deb -c "$deb")
donos=$(awk '{print $2}' <<<"$lista" | sort -u)
[ "$donos" = root/root ] || falha "files owned by $donos, expected root/root"
achados=$(awk '$1 !~ /^d/ {print $6}' <<<"$lista" | sed 's|^\./usr/||' | LC_ALL=C sort)
diff <(esperados "$src") <(echo "$achados") >&2 ||
  falha "packaged files differ from the expected ones under /usr ('<' missing, '>' extra)"

# A build left at the default prefix would package a game that looks for its
# data in /usr/local: cpack must refuse it.
cmake -S "$src" -B "$out/local" -DCMAKE_INSTALL_PREFIX=/usr/local -DBUILD_TESTING=OFF >/dev/null
if cpack --config "$out/local/CPackConfig.cmake" -G DEB -B "$out/local/pac" >"$out/local.log" 2>&1; then
  falha "cpack made a package from a build configured for /usr/local"
elif ! grep -q 'CMAKE_INSTALL_PREFIX=/usr' "$out/local.log"; then
  cat "$out/local.log" >&2; falha "cpack failed on the /usr/local build without saying how to configure"
fi
fim
