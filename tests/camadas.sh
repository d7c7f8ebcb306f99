#!/usr/bin/env bash
# Usage: camadas.sh SRC_DIR. The low layers (drawing and presenting, the scale,
# the assets, the sound, the state kept between runs) know nothing of the game:
# their files include only each other's headers, and never two of them each other.
# The system lies under them all, in plataforma/ alone: no other file includes a
# header of X11, POSIX, Windows or Emscripten (only the standard library's, Allegro's but
# its per-system ones, and the game's own) or asks which system it is built for;
# and plataforma/ includes nothing of the game.
set -euo pipefail
cd "$1"
baixas=(Tela Escala Arquivos Som Estado)
erros=0
# the modules a module's files include, itself left out
inclui() { grep -ho '^#include "[A-Za-z]*\.h"' "$1".* | sed 's/.*"\(.*\)\.h"/\1/' | grep -vx "$1" || true; }
for m in "${baixas[@]}"; do
  for i in $(inclui "$m"); do
    case " ${baixas[*]} " in
      *" $i "*) inclui "$i" | grep -qx "$m" && { echo "$m and $i include each other"; erros=1; } ;;
      *) echo "$m includes $i.h, a header of the game"; erros=1 ;;
    esac
  done
done
fora=$(find . -path ./plataforma -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
# A header the system gives: any <name.h> but Allegro's (the C++ library's have
# no .h), and Allegro's per-system ones.
do_sistema() {
  case $1 in
    allegro5/allegro_windows.h | allegro5/allegro_x.h | allegro5/allegro_direct3d.h) return 0 ;;
    allegro5/allegro_osx.h | allegro5/allegro_iphone.h | allegro5/allegro_android.h) return 0 ;;
    allegro5/*.h) return 1 ;;
    *.h) return 0 ;;
  esac
  return 1
}
perguntas='\b(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|_MSC_VER|__MINGW32__|__MINGW64__|__CYGWIN__|__EMSCRIPTEN__|EMSCRIPTEN|ALLEGRO_WINDOWS|ALLEGRO_UNIX|ALLEGRO_LINUX|ALLEGRO_SDL)\b'
for f in $fora; do
  while IFS=: read -r n h; do
    do_sistema "$h" && { echo "$f:$n includes <$h>, a system header outside plataforma/"; erros=1; }
  done < <(awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*<[^>]*>/) {
    h = substr($0, RSTART, RLENGTH); sub(/^[^<]*</, "", h); sub(/>$/, "", h); print FNR ":" h }' "$f")
  grep -nE "$perguntas" "$f" | sed "s|^|$f:|;s|\$|   <- asks which system, outside plataforma/|" && erros=1
done
if [ -d plataforma ]; then
  grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' plataforma/* | grep -v '"Plataforma\.h"' |
    sed 's/$/   <- plataforma\/ includes a header of the game/' && erros=1
fi
exit $erros
