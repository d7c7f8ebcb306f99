#!/usr/bin/env bash
# Usage: menu.sh GAME SOURCE_DIR SHOTS_DIR [WORKING_DIR]   (under com_xvfb.sh)
# Starts GAME from WORKING_DIR, by default an empty directory: its menu must
# appear (compared with the shipped pictures, JPEG tolerance) and its exit
# button must end it with 0.
set -u
jogo=$1 src=$2 fotos=$3 onde=${4:-}
. "$(dirname "$0")/comum.sh"
mkdir -p "$fotos"
vazio=$(mktemp -d)
log=$(mktemp -d)
pid=""
parar() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$vazio" "$log"; }
trap parar EXIT

# Screen point, picture, point in that picture: background spots away from
# every button (flat areas, so JPEG decoding differences stay small), and two
# spots of the exit button.
PONTOS=(
  "20 20 fundoInicio.jpg 20 20"      "300 100 fundoInicio.jpg 300 100"
  "440 290 fundoInicio.jpg 440 290"  "440 400 fundoInicio.jpg 440 400"
  "60 250 fundoInicio.jpg 60 250"    "760 250 fundoInicio.jpg 760 250"
  "20 590 fundoInicio.jpg 20 590"    "700 330 fundoInicio.jpg 700 330"
  "240 440 fundoInicio.jpg 240 440"
  "365 440 botaoSair.png 30 20"      "440 475 botaoSair.png 105 55"
)
TOL=16
cor() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:; }
declare -A ref
for p in "${PONTOS[@]}"; do
  set -- $p
  ref[$p]=$(cor "$src/imagens/$3" "$4" "$5")
  [ "$(wc -w <<<"${ref[$p]}")" = 3 ] || { falha "cannot read $4,$5 of $3"; fim; }
done
# Prints the points that do not match the shot; nothing when the menu is shown.
diferencas() {
  local p a b i
  for p in "${PONTOS[@]}"; do
    set -- $p
    a=(${ref[$p]})
    b=($(cor "$tela" "$1" "$2")) && [ ${#b[@]} = 3 ] || { echo "  cannot read $1,$2 of the shot"; continue; }
    for i in 0 1 2; do
      if [ $((a[i] - b[i])) -gt $TOL ] || [ $((b[i] - a[i])) -gt $TOL ]; then
        echo "  at $1,$2 screen (${b[*]}) vs $3 (${a[*]})"; break
      fi
    done
  done
}

cd "${onde:-$vazio}"
"$jogo" >"$log/out" 2>"$log/err" &
pid=$!
tela=$fotos/menu.png
t0=$SECONDS
dif=nada
while [ $((SECONDS - t0)) -lt 15 ] && kill -0 "$pid" 2>/dev/null; do
  sleep 0.5
  import -window root "$tela" 2>/dev/null || continue
  dif=$(diferencas) || dif="  (comparison failed)"
  [ -z "$dif" ] && break
done
if [ -n "$dif" ]; then
  kill -0 "$pid" 2>/dev/null || echo "the game ended before its menu; stderr:" >&2
  cat "$log/err" >&2
  falha "no menu within 15 s (last shot $tela):"$'\n'"$dif"
  fim
fi
echo "menu shown after $((SECONDS - t0)) s"

xdotool mousemove 440 454 click 1
rc=""
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; rc=$?; break; }
  sleep 0.1
done
if [ -z "$rc" ]; then falha "still running 5 s after a click on the exit button"
else
  pid=""
  [ "$rc" = 0 ] || falha "exit status $rc after the exit button"
fi
# Started from the desktop, the working directory is the player's home: nothing may land there.
[ -n "$onde" ] && fim
sobras=$(ls -A "$vazio")
[ -z "$sobras" ] || falha "the game left files in its working directory: $sobras"
fim
