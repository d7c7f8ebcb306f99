#!/usr/bin/env bash
# Usage: correr.sh BUILD_DIR [--curto] [--construido]
# Builds the bench programs in BUILD_DIR (unless --construido) and runs every
# figure under one private Xvfb, printing the table (figure, ours, floor, ratio,
# goal); the web build's too (web.py) when BUILD_DIR/web holds one. --curto is
# the quick run that only proves each measurement works; no ratio ever fails
# it, only a crash or a broken measurement.
set -euo pipefail
build=${1:?usage: correr.sh BUILD_DIR [--curto] [--construido]}
shift
curto= construido=
for a in "$@"; do
  case $a in
    --curto) curto=--curto ;;
    --construido) construido=1 ;;
    *) echo "correr.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
if [ -z "$construido" ]; then
  cmake -S "$raiz" -B "$build" >/dev/null
  cmake --build "$build" -j2 --target snackit bench_marca bench_piso_inicio bench_inicio \
    bench_tela bench_carregando bench_memoria >/dev/null
fi
b=$build/bench

if [ "$curto" = --curto ]; then
  inicios=3 reps=3 tempo=0.1 cargas=1
else
  inicios=15 reps=12 tempo=0.5 cargas=3
fi

saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT
# The assets are opened by relative path, as the game does from its folder.
cd "$raiz"
rodar() {  # runs one bench program; the library's sound-card chatter is dropped
  "$@" 2>"$saida/erros" || { grep -v -e '^ALSA lib' -e '^AL lib' "$saida/erros" >&2; return 1; }
  grep -v -e '^ALSA lib' -e '^AL lib' -e '^\*\*\*' "$saida/erros" >&2 || true
}
medir() {
  rodar "$b/bench_inicio" "$build/snackit" "$b/bench_piso_inicio" "$b/bench_marca.so" "$inicios"
  rodar "$b/bench_tela" --benchmark_repetitions="$reps" --benchmark_min_time="$tempo" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
  rodar "$b/bench_carregando" "$cargas"
  rodar "$b/bench_memoria"
}
export -f rodar medir
export b build inicios reps tempo cargas saida
# A screen that holds the 2x window too.
SNACKIT_XVFB_TELA=1600x1200x24 bash "$raiz/tests/com_xvfb.sh" bash -c medir >"$saida/tudo"

# The web build's rows, when make web has left one and its browser is here
# (make web-test installs it); in a kiosk window at the page's size, so on a
# screen of its own. Not in the short run: make test has no browser.
linhas=7
if [ -z "$curto" ] && [ -f "$build/web/pasta/index.html" ] && command -v chromedriver >/dev/null &&
  /usr/bin/python3 -c 'import selenium' 2>/dev/null; then
  SNACKIT_XVFB_TELA=801x601x24 bash "$raiz/tests/com_xvfb.sh" \
    /usr/bin/python3 -B "$raiz/bench/web.py" "$build" "$build/web" >>"$saida/tudo"
  linhas=12
fi

echo
echo "Benchmarks ${curto:+(short run) }of $(date -u +%Y-%m-%d): $(nproc) cores," \
  "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "$(. /etc/os-release && echo "$PRETTY_NAME"), Xvfb 1600x1200x24 with Mesa llvmpipe"
echo
echo "| Figure | Ours | Floor | Ratio | Goal |"
echo "|---|---|---|---|---|"
grep '^| ' "$saida/tudo"
n=$(grep -c '^| ' "$saida/tudo")
if [ "$n" -ne "$linhas" ]; then
  echo "correr.sh: $n rows instead of $linhas: a measurement broke" >&2
  exit 1
fi
