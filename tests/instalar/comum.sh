# Shared by the install tests: failure reporting and the expected install tree.
. "$(dirname "${BASH_SOURCE[0]}")/../falhas.sh"

TAMANHOS_ICONE="16 24 32 48 64 128 256"

# Every path the game opens, as the game names them.
assets_do_jogo() {
  grep -ohE '"(imagens|sounds|fontes)/[^"]+"' "$1/src/Arquivos.h" | tr -d '"' | sort -u
}

# The files an install must hold, relative to its prefix, sorted.
esperados() {
  local src=$1
  {
    echo games/snackit
    (cd "$src" && find imagens sounds fontes -type f) | sed 's|^|share/games/snackit/|'
    echo share/applications/snackit.desktop
    echo share/metainfo/local.snackit.snackit.metainfo.xml
    for n in $TAMANHOS_ICONE; do echo "share/icons/hicolor/${n}x$n/apps/snackit.png"; done
    echo share/man/man6/snackit.6
    echo share/man/pt_BR/man6/snackit.6
  } | LC_ALL=C sort
}

# The files of the .deb under /usr: the install, with the font as a link and no
# copy of its licence, the manual pages compressed, and the package's own docs.
esperados_deb() {
  {
    esperados "$1" | grep -v '^share/games/snackit/fontes/' | sed 's|^share/man/.*|&.gz|'
    echo share/games/snackit/fontes/arialbd.ttf
    echo share/doc/snackit/changelog.gz
    echo share/doc/snackit/copyright
    # dh_compress compresses a doc over 4 KiB, but no picture
    while read -r d; do
      case $d in *.png) ;; *) [ "$(wc -c <"$1/$d")" -gt 4096 ] && d=$d.gz ;; esac
      echo "share/doc/snackit/${d##*/}"
    done <"$1/debian/snackit.docs"
  } | LC_ALL=C sort
}

# "W H A" of a picture: width, height, whether it has an alpha channel.
medidas() { identify -format '%w %h %A' "$1" 2>/dev/null; }
