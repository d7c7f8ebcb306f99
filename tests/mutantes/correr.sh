#!/usr/bin/env bash
# Usage: correr.sh BUILD_DIR [RESULT_FILE]. Plants each fault of tabela.tsv in
# turn, alone, in a private copy of the tree (BUILD_DIR/mutantes/arvore, made as
# make deb makes its copy, with a build tree of its own beside it): the
# contributor's files are never written, so a run stopped in any way, even by
# SIGKILL, leaves them as they were. The copy and its build are kept between
# runs, so that each build is incremental. For each fault: rebuild, run the
# suite group by group, unidade, then telas, then the rest, stopping at the
# first test that fails, and put the file back. One line per fault says which
# test caught it; then the count. The suite is first run once unplanted: it
# must be green. RESULT_FILE (tests/mutantes/resultado.txt by default) is
# written once the whole run is over. MUTANTES="3 7" plants only those rows:
# a partial run, whose result goes to BUILD_DIR/mutantes/resultado.txt alone.
# SISTEMA=windows DEPS=DIR: the faults of windows.tsv in the Windows build,
# caught by the Wine tests (after make windows, whose libraries it shares):
# the copy and its builds under BUILD_DIR/windows/mutantes, the whole result
# in tests/mutantes/resultado-windows.txt. SISTEMA=web DEPS=DIR: the same for
# web.tsv in the web build, caught by the Chromium tests (after make web, whose
# library prefix it copies): under BUILD_DIR/web/mutantes, the whole result in
# tests/mutantes/resultado-web.txt.
set -u
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
sistema=${SISTEMA:-linux}
if [ "$sistema" = windows ] || [ "$sistema" = web ]; then
  # each its own table, result and libraries, as make windows or make web left them
  saida=${2:-$aqui/resultado-$sistema.txt}
  tabela=$aqui/$sistema.tsv
  privado=$build/$sistema/mutantes
  bibliotecas=$build/$sistema/deps
  [ -f "$bibliotecas/prefix/.carimbo" ] || { echo "no $bibliotecas: run make $sistema first" >&2; exit 2; }
else
  saida=${2:-$aqui/resultado.txt}
  tabela=$aqui/tabela.tsv
  privado=$build/mutantes
fi
arvore=$privado/arvore
construcao=$privado/build

# After the unit and screen groups (their soak and their sanitized rerun left
# out: the same cases), the end-to-end tests but the sound's (no fault here is
# about sound), then the package tests that run the installed game; the ones
# that build, check and install a .deb say nothing about these faults.
RESTO=(e2e_arquivos e2e_janela e2e_interrupcoes e2e_menu_regras e2e_partida e2e_escala e2e_tela_grande
  instalar_prefixo instalar_qualquer_lugar)
# On Windows, the Wine tests that see the platform's file, the quickest first.
WINE=(windows_pe windows_arquivos windows_tamanho windows_dpi windows_instalador windows_menu_regras)
# In the browser, the Chromium tests, the quickest first; not the second build
# of web_reproduzivel, which only compares bytes.
NAVEGADOR=(web_zip web_instalavel web_sons web_capa web_offline web_som_primeiro_clique web_escala web_toque
  web_contexto web_falhas web_partida)
# What a test needs built, built only when the suite reaches it: most faults
# are caught before the game itself is needed. The package tests build their
# own tree from the copy.
alvos() {
  case $1 in
    lista) echo test_lista ;;
    arquivos) echo test_arquivos ;;
    escala) echo test_escala ;;
    estado) echo test_estado ;;
    arte) echo test_arte ;;
    telas*) echo test_telas ;;
    e2e_*) echo snackit_e2e snackit_dados ;;
    instalar_*) echo snackit snackit_dados ;;
    windows_*) echo windows ;;
    web_*) echo web ;;
    camadas | fixture_assets) ;;
    *) echo all ;;  # a test this list does not know yet: everything
  esac
}
# A screen-test process stops at its first failed case.
export GTEST_FAIL_FAST=1

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM HUP

echo "copying the tree to $arvore"
bash "$raiz/packaging/copiar-arvore.sh" "$raiz" "$arvore" || exit 2
# The copy keeps each file's time, so that only what changed is built again.
# A run killed with a fault planted left objects built from it that look newer
# than the file copied back: the file is made newer, so it is built again.
marca=$privado/plantado
if [ -f "$marca" ]; then
  touch "$arvore/$(cat "$marca")"
  rm -f "$marca"
fi
# the copy's own commit, for the record: the contributor's, and whether the
# tree held changes not committed
commit=$(git -C "$raiz" rev-parse --short HEAD 2>/dev/null || echo "?")
[ -z "$(git -C "$raiz" status --porcelain --untracked-files=no 2>/dev/null)" ] || commit="$commit+"

construir() {
  if [ "$sistema" = windows ]; then
    # the game, its zip and its installer, as make windows makes them
    bash "$arvore/packaging/windows/construir.sh" "$arvore" "$DEPS" "$privado/saida" \
      >"$tmp/build.log" 2>&1
  elif [ "$sistema" = web ]; then
    # the game, its page and its zip, as make web makes them
    bash "$arvore/packaging/web/construir.sh" "$arvore" "$DEPS" "$privado/saida" \
      >"$tmp/build.log" 2>&1
  else
    cmake --build "$construcao" -j2 --target "$@" >"$tmp/build.log" 2>&1
  fi
}

grupo() { (cd "$construcao" && ctest -N -L "^$1\$" | sed -n 's/^ *Test *#[0-9]*: //p'); }

# Runs ORDEM, building as it goes, the test named in $1 first (the one that
# caught the fault last time); prints the first test that fails, with its
# first failed case, and returns 1, or returns 2 when a build fails.
suite() {
  local t a feitos=" " corridos=" "
  for t in ${1:-} "${ORDEM[@]}"; do
    case $corridos in *" $t "*) continue ;; esac
    corridos="$corridos$t "
    for a in $(alvos "$t"); do
      case $feitos in *" $a "*) continue ;; esac
      construir "$a" || return 2
      feitos="$feitos$a "
    done
    if ! (cd "$construcao" && ctest -R "^$t\$" --output-on-failure --no-tests=error) \
      >"$tmp/teste.log" 2>&1; then
      local caso
      caso=$(grep -m1 -oE '^\[  FAILED  \] [^ ,]+' "$tmp/teste.log" | sed 's/^\[  FAILED  \] //')
      if [ -z "$caso" ]; then
        caso=$(grep -m1 -E '^FAIL: |timed out|Timeout' "$tmp/teste.log")
        # a test of cases counts the failed ones: the first one's own words instead
        case $caso in *" cases failed"*) caso=$(grep -m1 -E '^   [^ ]' "$tmp/teste.log") ;; esac
        # its first 90 characters, the build tree's own paths cut short
        caso=$(echo "$caso" | sed -e 's/^ *//' -e "s|$construcao/|…/|g" |
          LC_ALL=C.UTF-8 sed -E 's/^(.{90}).*/\1/')
      fi
      echo "$t${caso:+ ($caso)}"
      return 1
    fi
  done
  return 0
}

# The test that caught this fault in the last run, partial or whole, if it is
# still in the suite: tried first, since a fault is most often caught again there.
anterior() {
  local f t
  for f in "$privado/resultado.txt" "$saida"; do
    [ -f "$f" ] || continue
    t=$(grep -F -- " $1 -> " "$f" | head -1 | sed 's/.* -> \([^ ]*\).*/\1/')
    case " ${ORDEM[*]} " in *" $t "*) echo "$t"; return ;; esac
  done
}

n=$(python3 "$aqui/plantar.py" contar "$tabela") || exit 2
echo "configuring and building the unplanted copy, running the suite once"
if [ "$sistema" = windows ]; then
  # FreeType and Allegro as make windows built them: the same sums, not built again
  mkdir -p "$privado/saida"
  ln -sfn "$bibliotecas" "$privado/saida/deps"
  construir || { cat "$tmp/build.log" >&2; echo "the unplanted copy does not build" >&2; exit 2; }
  cmake -S "$arvore/tests/windows" -B "$construcao" -DSNACKIT_WINDOWS="$privado/saida" \
    >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log" >&2; exit 2; }
  ORDEM=("${WINE[@]}")
elif [ "$sistema" = web ]; then
  # The libraries as make web built them, copied with their stamp (a link would
  # let a rebuild there change them under a run, and one here remove them
  # there). The stamp must be the one the copy's own sources give, or
  # construir.sh would spend minutes building them again.
  carimbo=$(bash "$arvore/packaging/web/bibliotecas.sh" --carimbo) || exit 2
  if [ "$(cat "$bibliotecas/prefix/.carimbo")" != "$carimbo" ]; then
    echo "$bibliotecas was built from other sources or patches than the tree's: run make web first" >&2
    exit 2
  fi
  copia=$privado/saida/deps/prefix
  if [ "$(cat "$copia/.carimbo" 2>/dev/null)" != "$carimbo" ]; then
    rm -rf "$copia" && mkdir -p "$privado/saida/deps" && cp -a "$bibliotecas/prefix" "$copia" || exit 2
  fi
  construir || { cat "$tmp/build.log" >&2; echo "the unplanted copy does not build" >&2; exit 2; }
  cmake -S "$arvore/tests/web" -B "$construcao" -DSNACKIT_WEB="$privado/saida" \
    >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log" >&2; exit 2; }
  ORDEM=("${NAVEGADOR[@]}")
else
  cmake -S "$arvore" -B "$construcao" -DBUILD_TESTING=ON >"$tmp/cmake.log" 2>&1 ||
    { cat "$tmp/cmake.log" >&2; exit 2; }
  construir all || { echo "the unplanted copy does not build" >&2; exit 2; }
  lentos=$(grupo lento)
  ORDEM=()
  for t in $(grupo unidade) $(grupo telas); do
    case " $lentos fixture_assets " in *" $t "*) ;; *) ORDEM+=("$t") ;; esac
  done
  ORDEM=(fixture_assets "${ORDEM[@]}" "${RESTO[@]}")
fi
if falhou=$(suite); then :; else
  echo "the suite fails before any fault is planted: $falhou" >&2
  exit 2
fi

resultado=$privado/resultado.txt
{
  echo "# make $([ "$sistema" = linux ] || echo "$sistema-")mutantes, $(date -u '+%Y-%m-%d %H:%M UTC'), at $commit"
  echo "# order: ${ORDEM[*]}"
} >"$resultado"
pegos=0
linhas=${MUTANTES:-$(seq "$n")}
n=$(echo $linhas | wc -w)
for i in $linhas; do
  ini=$(date +%s)
  quem=$(python3 "$aqui/plantar.py" dizer "$tabela" "$i")
  arquivo=${quem%%:*}
  cp -p "$arvore/$arquivo" "$tmp/original"
  echo "$arquivo" >"$marca"
  if ! python3 "$aqui/plantar.py" aplicar "$tabela" "$i" "$arvore" >/dev/null 2>"$tmp/erro"; then
    linha="STALE  $(printf %2d "$i") $quem: $(cat "$tmp/erro")"
  else
    pego=$(suite "$(anterior "$quem")")
    case $? in
      0) linha="MISSED $(printf %2d "$i") $quem" ;;
      1)
        pegos=$((pegos + 1))
        linha="caught $(printf %2d "$i") $quem -> $pego"
        ;;
      *) linha="NOBUILD $(printf %2d "$i") $quem" ;;
    esac
  fi
  # a plain copy: the file is newer than anything built from the fault
  cp "$tmp/original" "$arvore/$arquivo"
  rm -f "$marca"
  echo "$linha ($(($(date +%s) - ini)) s)" | tee -a "$resultado"
done
construir all || echo "warning: the restored copy does not build" >&2
echo "caught $pegos of $n" | tee -a "$resultado"
[ -n "${MUTANTES:-}" ] || { cp "$resultado" "$saida.tmp" && mv "$saida.tmp" "$saida"; }
[ "$pegos" = "$n" ]
