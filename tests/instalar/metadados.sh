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

appstreamcli validate --no-net --explain "$meta" || falha "appstreamcli validate failed"

campo() { sed -n "s/^$1=//p" "$desk"; }
[ "$(campo Name)" = Snackit ] || falha "Name is '$(campo Name)'"
[ "$(campo Exec)" = snackit ] || falha "Exec is '$(campo Exec)', the binary is snackit"
[ "$(campo Icon)" = snackit ] || falha "Icon is '$(campo Icon)', the icons are snackit.png"
[ "$(campo Categories)" = "Game;Education;" ] || falha "Categories is '$(campo Categories)'"
[ -n "$(campo Comment)" ] || falha "no Comment"

xml() { sed -n "s:.*<$1[^>]*>\([^<]*\)</$1>.*:\1:p" "$meta" | head -n1; }
[ "$(xml id).metainfo.xml" = "$(basename "$meta")" ] || falha "id $(xml id) does not name the file"
[ "$(xml launchable)" = "$(basename "$desk")" ] || falha "launchable $(xml launchable) is not the desktop file"
[ "$(xml binary)" = snackit ] || falha "provides binary $(xml binary)"
grep -q '<screenshot' "$meta" || falha "no screenshot"
grep -q '<content_rating type="oars-1\.1"' "$meta" || falha "no OARS content rating"
ultima=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$meta" | head -n1)
[ "$ultima" = "$versao" ] || falha "newest release in the metainfo is '$ultima', the project is $versao"
fim
