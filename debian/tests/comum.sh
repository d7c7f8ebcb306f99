# Shared by the tests of the installed package: where it lies, failures, and
# screenshots read against the installed pictures.
# (SNACKIT_RAIZ: an unpacked package's root instead of /, for trying the tests out.)
JOGO=${SNACKIT_RAIZ:-}/usr/games/snackit
DADOS=${SNACKIT_RAIZ:-}/usr/share/games/snackit
# Screenshots and the game's output stay for the reader of a failed run.
SAIDA=${AUTOPKGTEST_ARTIFACTS:-$(mktemp -d)}
mkdir -p "$SAIDA"

# autopkgtest runs these tests from the unpacked source package, which holds
# the build's tests too: the failure helper is theirs.
FALHAS_ONDE="screenshots in $SAIDA"
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/falhas.sh"

# The screen the game should show, composed from installed pictures:
#   composta OUT PICTURE X Y [PICTURE X Y]...   (the first one at 0,0 fills it)
composta() {
  local saida=$1 args=()
  shift
  args=("$DADOS/imagens/$1")
  shift 3
  while [ $# -ge 3 ]; do
    args+=("$DADOS/imagens/$1" -geometry "+$2+$3" -composite)
    shift 3
  done
  convert "${args[@]}" -alpha off "$saida"
}

# Pixels of A and B (cut to GEOMETRY, WxH+X+Y, when given) that differ by more
# than JPEG and blending rounding.
diferentes() {
  local a=$1 b=$2 corte=${3:-} n
  if [ -n "$corte" ]; then
    n=$(convert "$a" "$b" -alpha off -crop "$corte" +repage \
      -metric AE -fuzz 6% -compare -format '%[distortion]' info: 2>/dev/null)
  else
    n=$(compare -metric AE -fuzz 6% "$a" "$b" null: 2>&1)
  fi
  [[ $n =~ ^[0-9.e+]+$ ]] || { echo 999999; return; }
  printf '%.0f\n' "$n"
}

# Up to this many pixels may differ on a screen that is the expected one: a
# missing button alone is thousands.
TOLERANCIA=200

# foto NAME: a screenshot of the whole virtual screen, kept as NAME.png.
foto() { import -window root "$SAIDA/$1.png" 2>/dev/null; }

# esperar_tela NAME EXPECTED SECONDS [GEOMETRY...]: screenshots until the
# screen matches EXPECTED in every GEOMETRY (the whole screen by default).
esperar_tela() {
  local nome=$1 esperado=$2 prazo=$3 t0=$SECONDS n c
  shift 3
  [ $# -gt 0 ] || set -- ""
  while :; do
    if foto "$nome"; then
      n=0
      for c in "$@"; do n=$((n + $(diferentes "$SAIDA/$nome.png" "$esperado" "$c"))); done
      [ "$n" -le "$TOLERANCIA" ] && { echo "$nome: shown after $((SECONDS - t0)) s"; return 0; }
    fi
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      falha "$nome: the game ended before showing it"
      return 1
    fi
    if [ $((SECONDS - t0)) -ge "$prazo" ]; then
      falha "$nome: not on screen within $prazo s ($n pixels differ; shot $SAIDA/$nome.png, expected $esperado)"
      return 1
    fi
    sleep 0.3
  done
}

clicar() { xdotool mousemove "$1" "$2" click 1; }
