#!/usr/bin/env bash
# Usage: correr.sh BUILD_DIR [RESULT_FILE]. Plants each fault of tabela.tsv in
# turn, alone: rebuilds BUILD_DIR incrementally, runs the suite in the order of
# ORDEM below, stopping at the first test that fails, and puts the file back
# (also when stopped). One line per fault says which test caught it; then the
# count. The suite is first run once unplanted: it must be green.
set -u
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
build=$(cd "$1" && pwd)
saida=${2:-$aqui/resultado.txt}
tabela=$aqui/tabela.tsv

# Fastest and closest to the code first. Left out: formato (the layout of the
# code, not its behaviour), sanitizadores (these same unit and screen tests,
# rebuilt), lista_memcheck (the unit tests under valgrind), telas_resistencia
# (the screen tests' long soak), bench_curto (never fails on a figure), the
# end-to-end tests of the window, the sound and the interruptions (no fault
# here is about them), and the package tests that build, check and install a
# .deb (nor about packaging).
ORDEM=(lista arquivos arte telas telas_sem_blit telas_sem_som telas_primeiro_inicio
  e2e_arquivos e2e_menu_regras e2e_partida instalar_prefixo instalar_qualquer_lugar)
# What the suite needs built; the package tests build their own tree.
ALVOS=(snackit snackit_dados snackit_e2e test_lista test_arquivos test_arte test_telas)
# A screen-test process stops at its first failed case.
export GTEST_FAIL_FAST=1

tmp=$(mktemp -d)
plantado=""
restaurar() {
  # a plain copy: the file is newer than anything built from the fault
  [ -n "$plantado" ] && cp "$tmp/original" "$raiz/$plantado"
  plantado=""
}
trap 'restaurar; rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM HUP

construir() { cmake --build "$build" -j2 --target "${ALVOS[@]}" >"$tmp/build.log" 2>&1; }

# Runs ORDEM; prints the first test that fails, with its first failed case.
suite() {
  local t
  for t in "${ORDEM[@]}"; do
    if ! (cd "$build" && ctest -R "^$t\$" --output-on-failure --no-tests=error) \
      >"$tmp/teste.log" 2>&1; then
      local caso
      caso=$(grep -m1 -oE '^\[  FAILED  \] [^ ,]+' "$tmp/teste.log" | sed 's/^\[  FAILED  \] //')
      [ -n "$caso" ] || caso=$(grep -m1 -E '^FAIL: |timed out|Timeout' "$tmp/teste.log" | cut -c1-90)
      echo "$t${caso:+ ($caso)}"
      return 1
    fi
  done
  return 0
}

n=$(python3 "$aqui/plantar.py" contar "$tabela") || exit 2
echo "building the unplanted tree, running the suite once"
construir || { echo "the unplanted tree does not build" >&2; exit 2; }
if falhou=$(suite); then :; else
  echo "the suite fails before any fault is planted: $falhou" >&2
  exit 2
fi

{
  echo "# make mutantes, $(date -u '+%Y-%m-%d %H:%M UTC'), at $(git -C "$raiz" rev-parse --short HEAD)"
  echo "# order: ${ORDEM[*]}"
} >"$saida"
pegos=0
for i in $(seq "$n"); do
  ini=$(date +%s)
  quem=$(python3 "$aqui/plantar.py" dizer "$tabela" "$i")
  arquivo=${quem%%:*}
  cp "$raiz/$arquivo" "$tmp/original"
  plantado=$arquivo
  if ! python3 "$aqui/plantar.py" aplicar "$tabela" "$i" "$raiz" >/dev/null 2>"$tmp/erro"; then
    linha="STALE  $(printf %2d "$i") $quem: $(cat "$tmp/erro")"
  elif ! construir; then
    linha="NOBUILD $(printf %2d "$i") $quem"
  elif pego=$(suite); then
    linha="MISSED $(printf %2d "$i") $quem"
  else
    pegos=$((pegos + 1))
    linha="caught $(printf %2d "$i") $quem -> $pego"
  fi
  restaurar
  echo "$linha ($(($(date +%s) - ini)) s)" | tee -a "$saida"
done
construir || echo "warning: the restored tree does not build" >&2
echo "caught $pegos of $n" | tee -a "$saida"
[ "$pegos" = "$n" ]
