#!/usr/bin/env bash
# Usage: construir.sh SOURCE_DIR DEPS_DIR OUT_DIR
# The Windows build: FreeType and Allegro from the tarballs in DEPS_DIR (once),
# the game with the project's toolchain file, then in OUT_DIR the portable zip
# and the installer. Everything dated SOURCE_DATE_EPOCH: the last commit's
# time, or in a tree without git the last changelog entry's.
set -euo pipefail
raiz=$(cd "$1" && pwd -P)
deps=$2
mkdir -p "$3"
out=$(cd "$3" && pwd)
aqui=$raiz/packaging/windows
. "$raiz/packaging/ambiente.sh"

bash "$aqui/bibliotecas.sh" "$deps" "$out/deps"
prefixo=$out/deps/prefix

echo "building snackit.exe in $out/jogo"
cmake -S "$raiz" -B "$out/jogo" -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64-x86_64.cmake" \
  -DSNACKIT_BIBLIOTECAS="$prefixo" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/jogo" -j2
versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/jogo/CMakeCache.txt")
nome=snackit-$versao-windows-x64

# The folder both the zip and the installer ship, made afresh each time.
pasta=$out/pasta
rm -rf "$pasta"
mkdir -p "$pasta"
cp "$out/jogo/snackit.exe" "$pasta/"
cp -r "$raiz/imagens" "$raiz/sounds" "$raiz/fontes" "$pasta/"
sed "s/@VERSAO@/$versao/" "$aqui/LEIA-ME.txt" >"$pasta/LEIA-ME.txt"
bash "$raiz/packaging/licencas.sh" "$raiz" "$prefixo" "$pasta/licencas"
# The compiler's runtime linked in: mingw-w64's CRT and winpthreads, and GCC's
# libgcc and libstdc++ under the GCC Runtime Library Exception.
cp /usr/share/doc/mingw-w64-common/copyright "$pasta/licencas/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$pasta/licencas/GCC-runtime.txt"
# Text files read with Notepad: CRLF line ends; LEIA-ME with a BOM, so that
# older Notepads read its accents as UTF-8.
find "$pasta" -name '*.txt' -exec sed -i -e 's/\r$//' -e 's/$/\r/' {} +
sed -i '1s/^/\xef\xbb\xbf/' "$pasta/LEIA-ME.txt"
find "$pasta" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# Debian's own python3, the one make windows installs: its zlib decides the bytes.
/usr/bin/python3 "$aqui/zipar.py" "$out/$nome.zip" "$pasta"

# The installer's file lists, in a fixed order.
nsis=$out/nsis
rm -rf "$nsis"
mkdir -p "$nsis"
(cd "$pasta" && find . -type d | sort) | while read -r d; do
  rel=${d#.}
  echo "SetOutPath \"\$INSTDIR${rel//\//\\}\""
  find "$pasta$rel" -maxdepth 1 -type f | sort | sed 's/.*/File "&"/'
done >"$nsis/arquivos.nsh"
{
  (cd "$pasta" && find . -type f | sort) | while read -r f; do
    w=${f#.}
    echo "Delete \"\$INSTDIR${w//\//\\}\""
  done
  (cd "$pasta" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
    w=${d#.}
    echo "RMDir \"\$INSTDIR${w//\//\\}\""
  done
} >"$nsis/remocao.nsh"
# The wizard's pictures beside them: the Wine tests compare the pages with these.
cp "$aqui/instalador-lateral.bmp" "$aqui/instalador-cabecalho.bmp" "$nsis/"
tamanho=$(find "$pasta" -type f -printf '%s\n' | awk '{s += $1} END {print int((s + 1023) / 1024)}')
makensis -V2 -INPUTCHARSET UTF8 -DVERSAO="$versao" -DSAIDA="$out/$nome-setup.exe" \
  -DICONE="$out/jogo/snackit.ico" -DLICENCA="$pasta/licencas/Snackit-MIT.txt" \
  -DTAMANHO_KB="$tamanho" -DARQUIVOS="$nsis/arquivos.nsh" -DREMOCAO="$nsis/remocao.nsh" \
  -DLATERAL="$nsis/instalador-lateral.bmp" -DCABECALHO="$nsis/instalador-cabecalho.bmp" \
  "$aqui/instalador.nsi"
ls -l "$out/$nome.zip" "$out/$nome-setup.exe"
