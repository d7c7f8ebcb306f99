#!/usr/bin/env bash
# Usage: construir.sh SOURCE_DIR DEPS_DIR OUT_DIR
# The web build: the six libraries for WebAssembly from DEPS_DIR (once), the
# game with Emscripten, then in OUT_DIR the folder a static host serves as it
# is (pasta/) and its zip. Everything dated SOURCE_DATE_EPOCH, as make windows.
set -euo pipefail
raiz=$(cd "$1" && pwd -P)
deps=$2
mkdir -p "$3"
out=$(cd "$3" && pwd)
aqui=$raiz/packaging/web
. "$raiz/packaging/ambiente.sh"
# As bibliotecas.sh: Debian's emcc is slow under a python3 shim, its -O1+
# links need Debian's acorn, and its frozen cache in /usr is only read.
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
unset EM_CACHE EM_CONFIG EMCC_CFLAGS

bash "$aqui/bibliotecas.sh" "$deps" "$out/deps"
prefixo=$out/deps/prefix

echo "building snackit.wasm in $out/jogo"
cmake -S "$raiz" -B "$out/jogo" -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DSNACKIT_BIBLIOTECAS="$prefixo" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/jogo" -j"$(nproc)" --target snackit snackit_capa
versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/jogo/CMakeCache.txt")
nome=snackit-$versao-web

# The folder the zip holds, made afresh each time.
pasta=$out/pasta
rm -rf "$pasta"
mkdir -p "$pasta/icones"
cp "$out/jogo/snackit.js" "$out/jogo/snackit.wasm" "$out/jogo/snackit.data" "$pasta/"
# The packager names the data by a random id (a key for a cache the page
# never uses): named by its sum instead, so that two builds give one page.
uuid=$(sha256sum "$pasta/snackit.data" | cut -c1-32 |
  sed 's/^\(.\{8\}\)\(.\{4\}\)\(.\{4\}\)\(.\{4\}\)/\1-\2-\3-\4-/')
sed -i "s/\"package_uuid\":\"[^\"]*\"/\"package_uuid\":\"$uuid\"/" "$pasta/snackit.js"
# The tunes in a file of their own, fetched by the page after the rest: each
# one's bytes as they are, one after the other in a fixed order; the page is
# given where each lies.
sons=()
: >"$pasta/snackit-sons.data"
inicio=0
while IFS= read -r -d '' f; do
  fim=$((inicio + $(stat -c %s "$f")))
  sons+=("[\"/sounds/${f##*/}\", $inicio, $fim]")
  cat "$f" >>"$pasta/snackit-sons.data"
  inicio=$fim
done < <(find "$raiz/sounds" -maxdepth 1 -type f -name '*.wav' -print0 | LC_ALL=C sort -z)
tabela=$(IFS=,; echo "[${sons[*]}]")
# The menu's pictures, where they lie in snackit.data and where the game draws
# them: the page draws its cover from them.
capa=$(node "$out/jogo/snackit_capa.js" | /usr/bin/python3 -B "$aqui/capa.py" "$pasta/snackit.js")
sed -e "s|@SONS@|$tabela|" -e "s|@CAPA@|$capa|" "$aqui/index.html" >"$pasta/index.html"
cp "$aqui/manifest.webmanifest" "$pasta/"
cp "$aqui"/icones/*.png "$pasta/icones/"
sed "s/@VERSAO@/$versao/" "$aqui/LEIA-ME.txt" >"$pasta/LEIA-ME.txt"
bash "$raiz/packaging/licencas.sh" "$raiz" "$prefixo" "$pasta/licencas"
while read -r de para; do
  cp "$prefixo/LICENCA-$de.txt" "$pasta/licencas/$para.txt"
done <<'LICENCAS'
SDL2 SDL2-zlib
zlib zlib
libpng libpng
libjpeg-turbo libjpeg-turbo-IJG-BSD-zlib
LICENCAS
# The service worker keeps every file the page fetches (not the texts beside
# it); its cache is named by the sum of them all, so any change to any of them
# is a new version.
pagina=(index.html manifest.webmanifest snackit.js snackit.wasm snackit.data
  snackit-sons.data icones/snackit-192.png icones/snackit-512.png)
lista=$(cd "$pasta" && printf '%s\n' "${pagina[@]}" |
  awk 'BEGIN {printf "[\"./\""} {printf ", \"%s\"", $0} END {print "]"}')
soma=$(cd "$pasta" && sha256sum "${pagina[@]}" | sha256sum | cut -c1-16)
sed -e "s/@VERSAO@/$versao-$soma/" -e "s|@ARQUIVOS@|$lista|" "$aqui/sw.js" >"$pasta/sw.js"
find "$pasta" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

/usr/bin/python3 "$raiz/packaging/windows/zipar.py" "$out/$nome.zip" "$pasta"
ls -l "$out/$nome.zip"
