#!/usr/bin/env bash
# Usage: falhas-plantadas.sh OUT_DIR CHROOT_DIR
# The package tests must fail on a broken package. From the binaries that
# make debian-ci left in OUT_DIR/sbuild, makes two broken ones, repacked with
# dpkg-deb, and runs autopkgtest on each in a fresh testbed as debian-ci does:
#   sai-logo    /usr/games/snackit is a program that exits at once, status 0;
#   sem-figura  the menu's exit button picture is not shipped.
# Fails unless autopkgtest fails on both; prints each one's summary.
set -euo pipefail
out=$(cd "$1" && pwd)
tar=$(cd "$2" && pwd)/bookworm-buildd.tar
dsc=$(ls "$out"/snackit_*.dsc)
deb=$(ls "$out"/sbuild/snackit_*_*.deb | grep -v dbgsym)
[ -f "$tar" ] || { echo "no $tar: run make debian-ci first" >&2; exit 1; }
raiz=$out/falhas
rm -rf "$raiz"
mkdir -p "$raiz"
plantar() {
  case $1 in
    sai-logo) printf '#!/bin/sh\nexit 0\n' >"$2/usr/games/snackit" ;;
    sem-figura) rm "$2/usr/share/games/snackit/imagens/botaoSair.png" ;;
  esac
}
todas=0
for falha in sai-logo sem-figura; do
  d=$raiz/$falha
  mkdir -p "$d"
  dpkg-deb -R "$deb" "$d/pacote"
  plantar "$falha" "$d/pacote"
  # The checksums stay true to what is shipped.
  (cd "$d/pacote" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
  dpkg-deb --root-owner-group -b "$d/pacote" "$d/$(basename "$deb")" >/dev/null
  rm -rf "$d/pacote"
  echo "== $falha: autopkgtest"
  t0=$SECONDS
  set +e
  autopkgtest -U --output-dir "$d/autopkgtest" "$d/$(basename "$deb")" "$dsc" -- \
    unshare --tarball "$tar" >"$d/autopkgtest.log" 2>&1
  rc=$?
  set -e
  resumo=$(sed -n '/@@@@@@ summary$/,$p' "$d/autopkgtest/log" | tail -n +2)
  echo "$resumo"
  # 4 is "a test failed"; anything else is the run itself going wrong.
  if [ "$rc" = 4 ] && grep -q ' FAIL' <<<"$resumo"; then
    echo "caught: $falha by $(awk '$2 == "FAIL" {print $1}' <<<"$resumo" | xargs) ($((SECONDS - t0)) s)"
  else
    echo "FAIL: autopkgtest on the fault $falha: exit status $rc, not a failed test (log: $d/autopkgtest.log)" >&2
    todas=1
  fi
done
exit $todas
