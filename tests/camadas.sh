#!/usr/bin/env bash
# Usage: camadas.sh SRC_DIR. The low layers (drawing and presenting, the scale,
# the assets, the sound, the state kept between runs) know nothing of the game:
# their files include only each other's headers, and never two of them each other.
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
exit $erros
