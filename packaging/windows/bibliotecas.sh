#!/usr/bin/env bash
# Usage: bibliotecas.sh DEPS_DIR OUT_DIR
# Checks the FreeType and Allegro tarballs in DEPS_DIR against SHA256SUMS,
# then cross-builds both as static libraries into OUT_DIR/prefix. A stamp
# there holds the sums of everything that decides the result, so a second run
# with the same inputs does nothing.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
deps=$(cd "$1" 2>/dev/null && pwd) || {
  echo "no such folder: $1 (the folder of the two tarballs, see docs/windows.md)" >&2
  exit 1
}
mkdir -p "$2"
out=$(cd "$2" && pwd)
prefixo=$out/prefix
toolchain=$raiz/cmake/mingw-w64-x86_64.cmake
origem() {
  case $1 in
  allegro-*) echo "git archive of tag 5.2.8.0 of github.com/liballeg/allegro5" ;;
  freetype-*) echo "git archive of tag VER-2-13-3 of gitlab.freedesktop.org/freetype/freetype" ;;
  esac
}

# A missing or different tarball stops everything before it is unpacked.
while read -r soma arquivo; do
  if [ ! -f "$deps/$arquivo" ]; then
    echo "missing: $deps/$arquivo (SHA-256 $soma, $(origem "$arquivo"); see docs/windows.md)" >&2
    exit 1
  fi
  achada=$(sha256sum "$deps/$arquivo" | cut -d' ' -f1)
  if [ "$achada" != "$soma" ]; then
    echo "wrong file: $deps/$arquivo has SHA-256 $achada, expected $soma ($(origem "$arquivo"); see docs/windows.md)" >&2
    exit 1
  fi
done <"$aqui/SHA256SUMS"

carimbo=$(cat "$aqui/SHA256SUMS" "$0" "$toolchain" | sha256sum | cut -d' ' -f1)
if [ "$(cat "$prefixo/.carimbo" 2>/dev/null)" = "$carimbo" ]; then
  echo "FreeType and Allegro already built in $prefixo"
  exit 0
fi
rm -rf "$out/src" "$out/obra" "$prefixo"
mkdir -p "$out/src" "$out/obra"
tar -C "$out/src" -xf "$deps/freetype-2.13.3.tar"
tar -C "$out/src" -xf "$deps/allegro-5.2.8.0.tar"

# The build folder's name must not reach the objects (their __FILE__s): an
# option list item, which CMake quotes, so a folder with a space works too.
printf 'add_compile_options("-ffile-prefix-map=%s=/deps")\n' "$out" >"$out/obra/caminhos.cmake"
comum=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSNACKIT_BIBLIOTECAS="$prefixo"
  -DCMAKE_INSTALL_PREFIX="$prefixo" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_PROJECT_INCLUDE="$out/obra/caminhos.cmake")
construir() { # name source-dir options...
  local nome=$1 fonte=$2
  shift 2
  echo "building $nome (log: $out/obra/$nome.log)"
  if ! { cmake -S "$fonte" -B "$out/obra/$nome" "${comum[@]}" "$@" &&
    cmake --build "$out/obra/$nome" -j2 && cmake --install "$out/obra/$nome"; } \
    >"$out/obra/$nome.log" 2>&1; then
    tail -n 30 "$out/obra/$nome.log" >&2
    echo "$nome failed to build (whole log: $out/obra/$nome.log)" >&2
    exit 1
  fi
}

construir freetype "$out/src/freetype-2.13.3" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# What the game uses: the core, images through GDI+, the font and TTF add-ons,
# audio through DirectSound with WAV, primitives and the native message box.
construir allegro "$out/src/allegro-5.2.8.0" -DSHARED=OFF -DWANT_MONOLITH=ON \
  -DWANT_EXAMPLES=OFF -DWANT_DEMO=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF \
  -DWANT_OPENAL=OFF -DWANT_FLAC=OFF -DWANT_VORBIS=OFF -DWANT_OPUS=OFF \
  -DWANT_PHYSFS=OFF -DWANT_VIDEO=OFF -DWANT_MODAUDIO=OFF \
  -DWANT_MP3=OFF -DWANT_NATIVE_IMAGE_LOADER=ON -DWANT_TTF=ON -DWANT_NATIVE_DIALOG=ON \
  -DFREETYPE_INCLUDE_DIRS="$prefixo/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefixo/lib/libfreetype.a"

# The licences the zip and the installer ship.
cp "$out/src/allegro-5.2.8.0/LICENSE.txt" "$prefixo/LICENCA-Allegro.txt"
cp "$out/src/freetype-2.13.3/docs/FTL.TXT" "$prefixo/LICENCA-FreeType.txt"
rm -rf "$out/src" "$out/obra"
echo "$carimbo" >"$prefixo/.carimbo"
