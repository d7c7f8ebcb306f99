#!/usr/bin/env bash
# Usage: bibliotecas.sh DEPS_DIR OUT_DIR | bibliotecas.sh --carimbo
# Checks the sources in DEPS_DIR against SHA256SUMS, then builds zlib, libpng,
# libjpeg-turbo, FreeType, SDL2 and Allegro (patched, see allegro-*.patch) as
# static WebAssembly libraries into OUT_DIR/prefix with Debian's emscripten.
# A stamp there holds the sums of everything that decides the result, so a
# second run with the same inputs does nothing; --carimbo prints the stamp
# these sources give, for a copy of the libraries to be checked against.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
# Debian's emcc is slow under a python3 shim and its -O1+ links need
# Debian's acorn; its frozen cache in /usr is only read.
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
unset EM_CACHE EM_CONFIG EMCC_CFLAGS
# Allegro's patches in the order of their numbers (allegro-10 after allegro-9).
mapfile -t remendos < <(printf '%s\n' "$aqui"/allegro-*.patch | sort -V)
carimbo() {
  local versao
  versao=$(emcc --version | sed -n 1p)  # sed reads it all: no broken pipe for emcc
  { cat "$aqui/SHA256SUMS" "$aqui/bibliotecas.sh" "${remendos[@]}"; echo "$versao"; } |
    sha256sum | cut -d' ' -f1
}
if [ "${1:-}" = --carimbo ]; then
  carimbo
  exit 0
fi
deps=$(cd "$1" 2>/dev/null && pwd) || {
  echo "no such folder: ${1:-} (the folder of the library sources named in SHA256SUMS)" >&2
  exit 1
}
mkdir -p "$2"
out=$(cd "$2" && pwd)
prefixo=$out/prefix
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
origem() {
  case $1 in
  allegro-*) echo "git archive of tag 5.2.8.0 of github.com/liballeg/allegro5" ;;
  freetype-*) echo "git archive of tag VER-2-13-3 of gitlab.freedesktop.org/freetype/freetype" ;;
  *) echo "Debian 12 source package ${1%%_*}, apt-get source --download-only ${1%%_*}" ;;
  esac
}
command -v emcc >/dev/null || {
  echo "emcc not found: install Debian's emscripten package (apt-get install emscripten)" >&2
  exit 1
}

# A missing or different file stops everything before it is unpacked.
while read -r soma arquivo; do
  if [ ! -f "$deps/$arquivo" ]; then
    echo "missing: $deps/$arquivo (SHA-256 $soma, $(origem "$arquivo"))" >&2
    exit 1
  fi
  achada=$(sha256sum "$deps/$arquivo" | cut -d' ' -f1)
  if [ "$achada" != "$soma" ]; then
    echo "wrong file: $deps/$arquivo has SHA-256 $achada, expected $soma ($(origem "$arquivo"))" >&2
    exit 1
  fi
done <"$aqui/SHA256SUMS"

carimbo=$(carimbo)
if [ "$(cat "$prefixo/.carimbo" 2>/dev/null)" = "$carimbo" ]; then
  echo "web libraries already built in $prefixo"
  exit 0
fi
rm -rf "$out/src" "$out/obra" "$prefixo"
mkdir -p "$out/src" "$out/obra" "$prefixo/lib/pkgconfig" "$prefixo/include"
for dsc in "$deps"/*.dsc; do
  # dpkg-source checks the tarballs against the .dsc and applies Debian's patches.
  (cd "$out/src" && dpkg-source -x "$dsc" "$(basename "${dsc%%_*}")") >"$out/obra/dpkg-source.log" 2>&1 || {
    cat "$out/obra/dpkg-source.log" >&2
    exit 1
  }
done
tar -C "$out/src" -xf "$deps/freetype-2.13.3.tar"
# FreeType with only what a TrueType font needs: the module list alone
# would keep every other driver in the download.
cat >"$out/src/freetype-2.13.3/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
tar -C "$out/src" -xf "$deps/allegro-5.2.8.0.tar"
for remendo in "${remendos[@]}"; do
  patch -d "$out/src/allegro-5.2.8.0" -p1 --quiet --no-backup-if-mismatch <"$remendo"
done

# The build folder's name must not reach the objects (their __FILE__s): an
# option list item, which CMake quotes, so a folder with a space works too.
mapa="-ffile-prefix-map=$out=/deps"
printf 'add_compile_options("%s")\n' "$mapa" >"$out/obra/caminhos.cmake"
# Emscripten's toolchain file runs `emcc -v` twice and `em-config CACHE`
# each time it is read, and CMake reads it several times for each of SDL's
# ~300 checks: more than a second a check. Their answers, got once here, are
# handed down to the checks, which then take about a third of the time.
clang=$(emcc -v 2>&1 | sed -n 's/.*clang version \([0-9.]*\).*/\1/p' | sed -n 1p)
cat >"$out/obra/emscripten.cmake" <<EOF
set(CMAKE_C_COMPILER_VERSION "$clang")
set(EMSCRIPTEN_VERSION "$(emcc -dumpversion)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_C_COMPILER_VERSION EMSCRIPTEN_VERSION)
include("$toolchain")
EOF
mkdir -p "$out/obra/bin"
cat >"$out/obra/bin/em-config" <<EOF
#!/bin/sh
if [ "\$*" = CACHE ]; then echo '$(em-config CACHE)'; exit 0; fi
exec '$(command -v em-config)' "\$@"
EOF
chmod +x "$out/obra/bin/em-config"
export PATH="$out/obra/bin:$PATH"
jobs=$(nproc)
# Compiled for size: the page downloads every byte.
otimizar="-Oz -DNDEBUG"
comum=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$out/obra/emscripten.cmake"
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
  -DCMAKE_INSTALL_PREFIX="$prefixo" -DCMAKE_FIND_ROOT_PATH="$prefixo"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PROJECT_INCLUDE="$out/obra/caminhos.cmake"
  -DCMAKE_C_FLAGS_RELEASE="$otimizar" -DCMAKE_CXX_FLAGS_RELEASE="$otimizar")
registro() { # name command...: runs the command into the name's log
  local nome=$1
  shift
  if ! "$@" >>"$out/obra/$nome.log" 2>&1; then
    tail -n 30 "$out/obra/$nome.log" >&2
    echo "$nome failed to build (whole log: $out/obra/$nome.log)" >&2
    exit 1
  fi
}
construir() { # name source-dir options...
  local nome=$1 fonte=$2
  shift 2
  echo "building $nome (log: $out/obra/$nome.log)"
  registro "$nome" cmake -S "$fonte" -B "$out/obra/$nome" "${comum[@]}" "$@"
  registro "$nome" cmake --build "$out/obra/$nome" -j"$jobs"
  registro "$nome" cmake --install "$out/obra/$nome"
}

# zlib by hand: Debian's repacked source lacks the win32 folder its CMake names.
zlib_compilar() {
  local z=$out/src/zlib c objs=()
  mkdir -p "$out/obra/zlib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
    inffast inflate inftrees trees uncompr zutil; do
    emcc $otimizar -DHAVE_UNISTD_H "$mapa" -c "$z/$c.c" -o "$out/obra/zlib/$c.o"
    objs+=("$out/obra/zlib/$c.o")
  done
  rm -f "$prefixo/lib/libz.a"
  emar rcsD "$prefixo/lib/libz.a" "${objs[@]}"
  cp "$z/zlib.h" "$z/zconf.h" "$prefixo/include/"
  cat >"$prefixo/lib/pkgconfig/zlib.pc" <<'EOF'
prefix=${pcfiledir}/../..
libdir=${prefix}/lib
includedir=${prefix}/include

Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L${libdir} -lz
Cflags: -I${includedir}
EOF
}

# SDL needs none of the others and its configure step is long, so it runs
# beside them, in its own process group so that a failure stops it whole.
# Threads off (the page has none), and what the game never uses left out
# (Allegro starts only the subsystems it needs: allegro-6-subsistemas.patch);
# the dummy and offscreen drivers run only when asked for by name.
set -m
(construir sdl2 "$out/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF) &
sdl=$!
set +m
trap 'kill -- -"$sdl" 2>/dev/null || true' EXIT

echo "building zlib (log: $out/obra/zlib.log)"
registro zlib zlib_compilar

construir libpng "$out/src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_LIBRARY="$prefixo/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefixo/include"

# No test program can tell CMake the type sizes here, so they are given.
construir libjpeg-turbo "$out/src/libjpeg-turbo" -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DHAVE_SIZE_T=1 -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=1 -DUNSIGNED_LONG=4

construir freetype "$out/src/freetype-2.13.3" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

wait "$sdl" || exit 1
trap - EXIT

# What the game uses: the core on SDL, images (PNG, JPEG), the font and TTF
# add-ons, audio with WAV, primitives; the untimed event wait sleeps.
construir allegro "$out/src/allegro-5.2.8.0" -DALLEGRO_SDL=ON \
  -DSHARED=OFF -DWANT_MONOLITH=ON -DWANT_ALLOW_SSE=OFF -DWANT_WAIT_EVENT_SLEEP=ON \
  -DWANT_EXAMPLES=OFF -DWANT_DEMO=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF \
  -DWANT_OPENAL=OFF -DWANT_ALSA=OFF -DWANT_PULSEAUDIO=OFF -DWANT_OSS=OFF \
  -DWANT_FLAC=OFF -DWANT_VORBIS=OFF -DWANT_OPUS=OFF -DWANT_MODAUDIO=OFF \
  -DWANT_MP3=OFF -DWANT_PHYSFS=OFF -DWANT_VIDEO=OFF -DWANT_NATIVE_DIALOG=OFF \
  -DWANT_IMAGE_WEBP=OFF -DWANT_IMAGE_FREEIMAGE=OFF \
  -DWANT_IMAGE_PNG=ON -DWANT_IMAGE_JPG=ON -DWANT_TTF=ON \
  -DSDL2_INCLUDE_DIR="$prefixo/include/SDL2" -DSDL2_LIBRARY="$prefixo/lib/libSDL2.a" \
  -DZLIB_LIBRARY="$prefixo/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefixo/include" \
  -DPNG_LIBRARY="$prefixo/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefixo/include" \
  -DJPEG_LIBRARY="$prefixo/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefixo/include" \
  -DFREETYPE_LIBRARY="$prefixo/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefixo/include/freetype2"

# ASYNCIFY instruments every function that may reach a sleep, and takes any
# indirect call as one that may: nearly all of the code. These never sleep
# (zlib, libpng, libjpeg, FreeType, and what of Allegro, SDL and libc only
# decodes, draws in memory, allocates, reads files or logs), so the game's
# link leaves them as they are. Patterns, each matching in that link (one
# that matches nothing is a warning there).
printf '%s\n' 'png_*' 'jpeg_*' 'inflate*' 'FT_*' 'ft_*' 'tt_*' 'TT_*' 'af_*' \
  'sfnt_*' 'gray_*' '_al_load_*' '_al_identify_*' 'al_*_with_context' \
  '_al_trace_*' 'al_fopen*' 'al_fread' 'al_fseek' 'al_fclose' 'al_ustr_*' \
  'shader_*' 'SDL_SetError' 'SDL_Log*' 'Blit*' 'SDL_*Blit*' \
  'SDL_ConvertSurface*' '*printf*' '__floatscan' \
  >"$prefixo/lib/nunca-dormem.txt"

# The .pc files name their own folder, so the prefix can move (a CI artifact).
sed -i -e 's|^prefix=.*|prefix=${pcfiledir}/../..|' \
  -e "/^prefix=/!s|$prefixo|\${prefix}|g" "$prefixo"/lib/pkgconfig/*.pc
rm -rf "$prefixo/share/man" "$prefixo/share/doc" "$prefixo"/bin/*.js "$prefixo"/bin/*.wasm

# The licences the zip ships.
s=$out/src
cp "$s/allegro-5.2.8.0/LICENSE.txt" "$prefixo/LICENCA-Allegro.txt"
cp "$s/freetype-2.13.3/docs/FTL.TXT" "$prefixo/LICENCA-FreeType.txt"
cp "$s/libsdl2/LICENSE.txt" "$prefixo/LICENCA-SDL2.txt"
sed -n '/^Copyright notice:/,$p' "$s/zlib/README" >"$prefixo/LICENCA-zlib.txt"
cp "$s/libpng1.6/LICENSE" "$prefixo/LICENCA-libpng.txt"
cat "$s/libjpeg-turbo/LICENSE.md" "$s/libjpeg-turbo/README.ijg" >"$prefixo/LICENCA-libjpeg-turbo.txt"
rm -rf "$out/src" "$out/obra"
echo "$carimbo" >"$prefixo/.carimbo"
