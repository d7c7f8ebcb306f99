#!/usr/bin/env bash
# Usage: construir-deb.sh SOURCE_DIR OUT_DIR
# Builds the .deb with dpkg-buildpackage -b -us -uc from a private copy of the
# source tree under OUT_DIR/arvore/, so that neither the tree nor its parent is
# written. Leaves snackit_*.deb, its .buildinfo and .changes and the build log
# in OUT_DIR.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
arvore=$out/arvore
arq=$(dpkg --print-architecture)
# The source package that make debian-ci leaves beside these stays.
rm -rf "$arvore" "$out"/snackit*.deb "$out"/snackit_*_"$arq".buildinfo "$out"/snackit_*_"$arq".changes
bash "$(dirname "$0")/copiar-arvore.sh" "$src" "$arvore/snackit"
echo "building in $arvore/snackit (log: $out/dpkg-buildpackage.log)"
if ! (cd "$arvore/snackit" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=2}" \
    dpkg-buildpackage -b -us -uc) >"$out/dpkg-buildpackage.log" 2>&1; then
  tail -n 40 "$out/dpkg-buildpackage.log" >&2
  echo "dpkg-buildpackage failed (whole log: $out/dpkg-buildpackage.log)" >&2
  exit 1
fi
mv "$arvore"/*.deb "$arvore"/*.buildinfo "$arvore"/*.changes "$out"/
ls "$out"/*.deb
