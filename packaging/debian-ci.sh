#!/usr/bin/env bash
# Usage: debian-ci.sh SOURCE_DIR OUT_DIR CHROOT_DIR
# What Debian's machines do with an upload, with Debian's own tools:
#  1. the source package, from a private copy of the tree, into OUT_DIR;
#  2. lintian --pedantic on it (tests/instalar/lintian.sh: no tag left that
#     docs/pacote.md does not explain);
#  3. a clean bookworm chroot tarball (mmdebstrap --variant=buildd), kept in
#     CHROOT_DIR and made again when missing;
#  4. sbuild of the .dsc in that chroot, in unshare mode: Build-Depends are
#     enough, and the build-time tests ran (its log says so); lintian on the
#     binaries it made;
#  5. autopkgtest of those binaries in a fresh testbed from the same tarball.
# Any shortfall fails. Each step's time is printed; logs stay in OUT_DIR.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2" "$3"
out=$(cd "$2" && pwd)
chroot=$(cd "$3" && pwd)
aqui=$(cd "$(dirname "$0")" && pwd)
tar=$chroot/bookworm-buildd.tar
SUITE=bookworm
ESPELHOS=(
  "deb http://deb.debian.org/debian $SUITE main"
  "deb http://deb.debian.org/debian $SUITE-updates main"
  "deb http://deb.debian.org/debian-security $SUITE-security main"
)
inicio=$SECONDS
passo_ini=$SECONDS
passo() {
  [ -n "${nome_passo:-}" ] && echo "== $nome_passo: $((SECONDS - passo_ini)) s"
  nome_passo=$1 passo_ini=$SECONDS
  [ -n "$1" ] && echo "== $1"
  return 0
}
erro() { echo "debian-ci: $*" >&2; exit 1; }
rodar() { # LOG COMMAND...: the command's output in LOG, its end shown when it fails
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    erro "failed: $* (whole log: $log)"
  fi
}

passo "source package"
versao=$(cd "$src" && dpkg-parsechangelog -S Version)
arvore=$out/arvore-fonte
rm -rf "$arvore" "$out/snackit_$versao.dsc" "$out/snackit_$versao".tar.* "$out"/snackit_"$versao"_source.*
bash "$aqui/copiar-arvore.sh" "$src" "$arvore/snackit"
# -d: the host need not hold Build-Depends; the chroot below proves them.
rodar "$out/fonte.log" bash -c "cd '$arvore/snackit' && dpkg-buildpackage -S -us -uc -d"
mv "$arvore"/snackit_"$versao"* "$out"/
rm -rf "$arvore"
dsc=$out/snackit_$versao.dsc
ls "$dsc" "$out"/snackit_"$versao"_source.changes

passo "lintian on the source package"
bash "$src/tests/instalar/lintian.sh" "$src" "$out" "$out/snackit_${versao}_source.changes"

passo "chroot tarball"
if [ -f "$tar" ] && [ -s "$tar" ]; then
  echo "kept: $tar ($(date -u -r "$tar" '+%F %T') UTC; remove it to make it again)"
else
  # Made beside its place and moved there: a stopped run leaves no half tarball.
  rm -rf "$tar" "$chroot/novo.tar"
  rodar "$chroot/mmdebstrap.log" mmdebstrap --variant=buildd --mode=unshare --format=tar \
    "$SUITE" "$chroot/novo.tar" "${ESPELHOS[@]}"
  mv "$chroot/novo.tar" "$tar"
  echo "made: $tar"
fi

passo "sbuild in the clean chroot"
binarios=$out/sbuild
rm -rf "$binarios"
mkdir -p "$binarios"
# Lintian, piuparts and autopkgtest run as steps of their own, outside sbuild.
if ! (cd "$binarios" && sbuild --chroot-mode=unshare --chroot="$tar" --dist="$SUITE" \
    --arch-any --no-arch-all --no-source --no-run-lintian --no-run-piuparts \
    --no-run-autopkgtest --build-dir="$binarios" "$dsc") >"$binarios/sbuild.out" 2>&1; then
  tail -n 60 "$binarios"/*.build >&2 || tail -n 40 "$binarios/sbuild.out" >&2
  erro "sbuild failed (log: $(ls "$binarios"/*.build 2>/dev/null || echo "$binarios/sbuild.out"))"
fi
log=$(ls "$binarios"/snackit_"$versao"_*.build | grep -v '[0-9]Z\.build$' | head -n1)
# The build-time tests ran and passed: dh_auto_test's CTest line and its summary.
grep -q -- '-Lunidade' "$log" || erro "the build log shows no CTest run of the unit tests: $log"
grep -E '^100% tests passed, 0 tests failed out of [1-9]' "$log" ||
  erro "the build log shows no passing unit tests: $log"
grep -E 'Test +#[0-9]+: ' "$log"
deb=$(ls "$binarios"/snackit_"$versao"_*.deb)

passo "lintian on the binaries"
bash "$src/tests/instalar/lintian.sh" "$src" "$binarios" "$binarios"/snackit_"$versao"_*.changes

passo "autopkgtest in a fresh testbed"
rm -rf "$out/autopkgtest"
set +e
autopkgtest -U --output-dir "$out/autopkgtest" "$deb" "$dsc" -- unshare --tarball "$tar" \
  >"$out/autopkgtest.log" 2>&1
rc=$?
set -e
sed -n '/@@@@@@ summary$/,$p' "$out/autopkgtest/log" 2>/dev/null || tail -n 20 "$out/autopkgtest.log"
# 0: every test passed; 2 would be a skipped one, which is a shortfall too.
[ "$rc" = 0 ] || erro "autopkgtest exited with $rc (log: $out/autopkgtest/log, screenshots under $out/autopkgtest/artifacts)"

passo ""
echo "debian-ci: all passed in $((SECONDS - inicio)) s"
