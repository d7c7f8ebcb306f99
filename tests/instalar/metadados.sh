#!/usr/bin/env bash
# Usage: metadados.sh SOURCE_DIR PROJECT_VERSION
# The desktop entry and the AppStream file pass their validators and agree
# with each other, with the icon and with the project.
set -u
src=$1 versao=$2
. "$(dirname "$0")/comum.sh"
desk=$src/packaging/snackit.desktop
meta=$src/packaging/local.snackit.snackit.metainfo.xml

saida=$(desktop-file-validate "$desk" 2>&1) || falha "desktop-file-validate failed"
# Hints are advice (two main categories is wanted here); warnings and errors are not.
if grep -vE ': hint: ' <<<"$saida" | grep -q .; then falha "desktop-file-validate: $saida"; fi
[ -n "$saida" ] && echo "$saida"

saida=$(appstreamcli validate --pedantic --no-net --explain "$meta" 2>&1) || falha "appstreamcli validate failed"
echo "$saida"
# The one info allowed: the id's "local" is no public domain (see docs/pacote.md).
grep -E '^[EWI]: ' <<<"$saida" | grep -v ' cid-maybe-not-rdns ' | grep -q . &&
  falha "appstreamcli validate --pedantic has more to say than docs/pacote.md explains"

campo() { sed -n "s/^$1=//p" "$desk"; }
[ "$(campo Name)" = Snackit ] || falha "Name is '$(campo Name)'"
[ "$(campo Exec)" = snackit ] || falha "Exec is '$(campo Exec)', the binary is snackit"
[ "$(campo Icon)" = snackit ] || falha "Icon is '$(campo Icon)', the icons are snackit.png"
[ "$(campo Categories)" = "Game;Education;" ] || falha "Categories is '$(campo Categories)'"
# Untranslated values in English, the Portuguese as translations.
for c in GenericName Comment Keywords; do
  [ -n "$(campo $c)" ] || falha "no $c"
  for l in pt_BR pt; do [ -n "$(campo "$c\[$l\]")" ] || falha "no $c[$l]"; done
done
grep -q 'lanche\|pedido' <<<"$(campo Comment)" && falha "the untranslated Comment is not in English"

xml() { sed -n "s:.*<$1[^>]*>\([^<]*\)</$1>.*:\1:p" "$meta" | head -n1; }
[ "$(xml id).metainfo.xml" = "$(basename "$meta")" ] || falha "id $(xml id) does not name the file"
[ "$(xml launchable)" = "$(basename "$desk")" ] || falha "launchable $(xml launchable) is not the desktop file"
[ "$(xml binary)" = snackit ] || falha "provides binary $(xml binary)"
for l in pt_BR pt; do
  for e in summary p caption; do
    [ "$(grep -c "<$e>" "$meta")" = "$(grep -c "<$e xml:lang=\"$l\">" "$meta")" ] ||
      falha "not every <$e> has its $l translation"
  done
done
# A caption per screenshot; each picture is one of docs/, which the package ships.
imagens=$(sed -n 's|.*<image[^>]*>.*/docs/\([^/<]*\)</image>.*|\1|p' "$meta")
[ "$(wc -w <<<"$imagens")" = "$(grep -c '<screenshot[ >]' "$meta")" ] || falha "a screenshot is not of docs/"
[ "$(wc -w <<<"$imagens")" -ge 3 ] || falha "fewer than three screenshots: $imagens"
for i in $imagens; do
  [ -f "$src/docs/$i" ] || falha "the screenshot $i is not in docs/"
  grep -qxF "docs/$i" "$src/debian/snackit.docs" || falha "debian/snackit.docs does not ship docs/$i"
done
grep -q '<control>pointing</control>' "$meta" || falha "no pointing device named"
grep -q '<display_length compare="ge">600</display_length>' "$meta" || falha "no smallest display"
grep -q '<release [^>]*>' "$meta" && grep -q '</release>' "$meta" || falha "the release has no notes"
grep -q '<content_rating type="oars-1\.1"' "$meta" || falha "no OARS content rating"
ultima=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$meta" | head -n1)
[ "$ultima" = "$versao" ] || falha "newest release in the metainfo is '$ultima', the project is $versao"
fim
