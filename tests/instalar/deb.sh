#!/usr/bin/env bash
# Usage: deb.sh SOURCE_DIR OUT_DIR PROJECT_VERSION
# Builds the .deb as make deb does, from a private copy of the tree, and checks
# what Debian 12 needs of it: control fields, dependencies, the games layout,
# the font linked from fonts-liberation2, hardening, and that the build wrote
# nothing into the source tree or beside it.
set -u
src=$1 out=$2 versao=$3
. "$(dirname "$0")/comum.sh"
escritos() {
  git -C "$src" status --porcelain 2>/dev/null
  ls -a "$src/.." | grep -E '^snackit[-_].*\.(deb|ddeb|buildinfo|changes)$'
}
antes=$(escritos)
bash "$src/packaging/construir-deb.sh" "$src" "$out" || { falha "the package did not build"; fim; }
depois=$(escritos)
[ "$antes" = "$depois" ] || falha "the build wrote into the source tree or its parent:"$'\n'"$(diff <(echo "$antes") <(echo "$depois"))"

debs=("$out"/snackit_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { falha "expected one snackit_*.deb in $out"; fim; }
deb=${debs[0]}
ln -sf "$(basename "$deb")" "$out/snackit.deb"
dpkg-deb -I "$deb"

f() { dpkg-deb -f "$deb" "$1"; }
manter=$(sed -n 's/^Maintainer: //p' "$src/debian/control")
for par in "Package=snackit" "Version=$versao" "Architecture=$(dpkg --print-architecture)" \
    "Section=games" "Priority=optional" "Maintainer=$manter"; do
  [ "$(f "${par%%=*}")" = "${par#*=}" ] || falha "${par%%=*} is '$(f "${par%%=*}")', expected '${par#*=}'"
done
[ -n "$(f Description | sed -n 2p)" ] || falha "no long description"

dep=$(f Depends)
nomes() { tr ',' '\n' <<<"$1" | sed 's/^ *//; s/ .*//'; }
tem_dep() { nomes "$dep" | grep -qxF "$1"; }
for p in liballegro5.2 liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 \
    liballegro-acodec5.2 fonts-liberation2; do
  tem_dep "$p" || falha "Depends lacks $p"
done
# Allegro refuses a library older than the headers the game was built with.
cabecalhos=$(dpkg-query -W -f='${Version}' liballegro5-dev)
minimo=$(tr ',' '\n' <<<"$dep" | sed -n 's/^ *liballegro5.2 (>= \(.*\))$/\1/p')
[ -n "$minimo" ] && dpkg --compare-versions "$minimo" ge "${cabecalhos%%.0+*}" ||
  falha "Depends allows a liballegro5.2 older than the headers $cabecalhos: '$minimo'"
tem_dep liballegro-dialog5.2 && falha "Depends names the dialog add-on, which the game opens only for its message box"
nomes "$(f Recommends)" | grep -qxF liballegro-dialog5.2 || falha "Recommends lacks liballegro-dialog5.2"

x=$out/conteudo
rm -rf "$x"
dpkg-deb -x "$deb" "$x"
bin=$x/usr/games/snackit
# Every shared library the packaged game links against comes from a package it
# depends on; neither the dialog add-on nor GTK is among them.
for lib in $(objdump -p "$bin" | awk '/NEEDED/ {print $2}'); do
  case $lib in liballegro_dialog*|libgtk*|libgdk*) falha "the game links $lib at start-up"; continue ;; esac
  caminho=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
  pac=""
  for c in "$caminho" "$(readlink -f "$caminho")" "/usr${caminho#/usr}" "${caminho#/usr}"; do
    pac=$(dpkg -S "$c" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$pac" ] && break
  done
  if [ -z "$pac" ]; then falha "$lib: no package provides it"; continue; fi
  tem_dep "$pac" || falha "the game links $lib from $pac, which Depends does not name"
done
grep -qaF /usr/share/games/snackit "$bin" || falha "the packaged binary does not look in /usr/share/games/snackit"
# The flags Debian builds with; bookworm's compiler gives no stack-clash or CET report.
endurecido=$(hardening-check "$bin" 2>&1)
for l in "Position Independent Executable: yes" "Stack protected: yes" \
    "Fortify Source functions: yes" "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF "$l" <<<"$endurecido" || falha "hardening: no '$l' in"$'\n'"$endurecido"
done

lista=$(dpkg-deb -c "$deb")
donos=$(awk '{print $2}' <<<"$lista" | sort -u)
[ "$donos" = root/root ] || falha "files owned by $donos, expected root/root"
achados=$(awk '$1 !~ /^d/ {print $6}' <<<"$lista" | sed 's|^\./usr/||' | LC_ALL=C sort)
diff <(esperados_deb "$src") <(echo "$achados") >&2 ||
  falha "packaged files differ from the expected ones under /usr ('<' missing, '>' extra)"
for a in $(assets_do_jogo "$src" | grep -v '^fontes/'); do
  cmp -s "$src/$a" "$x/usr/share/games/snackit/$a" || falha "share/games/snackit/$a is not the source's $a"
done
alvo=$(readlink "$x/usr/share/games/snackit/fontes/arialbd.ttf")
[ "$alvo" = ../../../fonts/truetype/liberation2/LiberationSans-Bold.ttf ] ||
  falha "the font is not a relative link to Liberation Sans Bold of fonts-liberation2: '$alvo'"
dpkg -S /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf 2>/dev/null | grep -q '^fonts-liberation2:' ||
  falha "fonts-liberation2 does not provide the file the font links to (make test installs it)"

# The desktop entry, the AppStream file and the icons as the package ships them.
saida=$(desktop-file-validate "$x/usr/share/applications/snackit.desktop" 2>&1) || falha "desktop-file-validate: $saida"
grep -v ': hint: ' <<<"$saida" | grep -q . && falha "desktop-file-validate on the packaged entry: $saida"
meta=$x/usr/share/metainfo/local.snackit.snackit.metainfo.xml
saida=$(appstreamcli validate --pedantic --no-net "$meta" 2>&1) || falha "appstreamcli validate: $saida"
# The one info allowed: the id's "local" is no public domain (see docs/pacote.md).
grep -E '^[EWI]: ' <<<"$saida" | grep -v ' cid-maybe-not-rdns ' | grep -q . &&
  falha "appstreamcli validate --pedantic on the packaged file: $saida"
for p in $(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$meta"); do
  [ "$(medidas "$x/usr/share/doc/snackit/$p")" = "800 600 False" ] ||
    falha "the screenshot $p is not an 800 x 600 picture in the package's docs"
done
for n in $TAMANHOS_ICONE; do
  m=$(medidas "$x/usr/share/icons/hicolor/${n}x$n/apps/snackit.png")
  [ "$m" = "$n $n True" ] || falha "the packaged ${n}x$n icon is '$m'"
done
fim
