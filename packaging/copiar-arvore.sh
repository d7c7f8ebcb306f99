#!/usr/bin/env bash
# Usage: copiar-arvore.sh SOURCE_DIR DEST_DIR
# A private copy of the source tree for a package build: what git tracks plus
# new files it does not ignore (outside a git checkout, all but build*/ and .git).
set -euo pipefail
src=$1 dest=$2
rm -rf "$dest"
mkdir -p "$dest"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z -c -o --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"; done) |
    tar -C "$src" --null -T - -cf - | tar -C "$dest" -xf -
else
  tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$dest" -xf -
fi
