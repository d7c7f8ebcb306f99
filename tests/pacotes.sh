#!/usr/bin/env bash
# Usage: pacotes.sh SOURCE_DIR. The Makefile's package lists are the one list of
# the Debian packages the game and its tests need; the other places that name
# packages are checked against them: debian/control's build dependencies, the
# installed-package tests' dependencies (debian/tests/control), and the
# packages tests/ferramentas.cmake names for a missing tool.
set -u
src=$1
. "$(dirname "$0")/falhas.sh"

# lista VAR: the Makefile variable's packages, one a line.
lista() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory -C "$src" -f Makefile --eval "_lista: ; @echo \$($1)" _lista |
    tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort -u
}
# The names of a debian/control-style field, without versions or build profiles.
campo() {
  sed -n "/^$1:/,/^[^ ]/{/^$1:/{s/^$1://;p};/^ /p}" "$2" | tr ',' '\n' |
    sed 's/[<(\[].*//; s/[[:space:]]//g; /^$/d; /^\${/d' | LC_ALL=C sort -u
}
# comm -23 with a message per line of A missing from B.
faltando() { LC_ALL=C comm -23 <(echo "$2") <(echo "$3") | while read -r p; do echo "$1: $p"; done; }

play=$(lista PLAY_PKGS)
deb=$(lista DEB_PKGS)
testes=$(LC_ALL=C sort -u <(lista TEST_PKGS) <(lista PACOTE_PKGS))
[ -n "$play" ] && [ -n "$testes" ] || { falha "no package lists read from the Makefile"; fim; }

# The package build needs what make play builds with (the compiler and make come
# with build-essential) and GoogleTest; debhelper-compat is debhelper's.
build_depends=$(campo Build-Depends "$src/debian/control" | sed 's/^debhelper-compat$/debhelper/')
precisa=$(LC_ALL=C sort -u <(echo "$play" | grep -vxE 'make|g\+\+') <(echo libgtest-dev))
while read -r l; do [ -n "$l" ] && falha "$l"; done < <(
  faltando "a build package missing from debian/control's Build-Depends" "$precisa" "$build_depends"
  faltando "debian/control's Build-Depends names a package the Makefile's DEB_PKGS lacks" \
    "$build_depends" "$deb")

# What the installed package's tests need is installed by make test too.
depends=$(campo Depends "$src/debian/tests/control" | grep -vx snackit | LC_ALL=C sort -u)
while read -r l; do [ -n "$l" ] && falha "$l"; done < <(
  faltando "debian/tests/control depends on a package make test does not install" "$depends" "$testes")

# Each package ferramentas.cmake names for a missing tool is one make test installs.
nomeados=$(sed -n '/^set(SNACKIT_FERRAMENTAS/,/)/p' "$src/tests/ferramentas.cmake" |
  sed 's/^set(SNACKIT_FERRAMENTAS//; s/)$//' | awk 'NF == 2 {print $2}'
  grep -oE 'list\(APPEND faltam [^)$]+\)' "$src/tests/ferramentas.cmake" | sed 's/.* //; s/)//')
[ -n "$nomeados" ] || falha "no package read from tests/ferramentas.cmake"
nomeados=$(echo "$nomeados" | LC_ALL=C sort -u)
while read -r l; do [ -n "$l" ] && falha "$l"; done < <(
  faltando "tests/ferramentas.cmake names a package make test does not install" "$nomeados" "$testes")

fim
