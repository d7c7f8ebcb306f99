#!/usr/bin/env bash
# Usage: sem_dialogo.sh BUILT_GAME COM_XVFB
# The game does not link the message box's add-on, and on a machine without
# it a missing file is reported on stderr alone: status 1, no box waiting for
# a click. The add-on is hidden in a private mount namespace (root only), so
# the machine itself is not changed.
set -u
jogo=$1 com_xvfb=$2
. "$(dirname "$0")/comum.sh"
for lib in $(objdump -p "$jogo" | awk '/NEEDED/ {print $2}'); do
  case $lib in liballegro_dialog*|libgtk*|libgdk*) falha "the game links $lib at start-up" ;; esac
done
if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
  echo "not root, or no mount namespace: the run without the add-on is skipped"; [ "$falhas" = 0 ] && exit 77; fim
fi
dialogo=$(ldconfig -p | awk '$1 ~ /^liballegro_dialog\.so\.5\./ {print $NF; exit}')
[ -n "$dialogo" ] || { falha "no liballegro_dialog in ldconfig's cache (make test installs liballegro-dialog5.2)"; fim; }
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
# A copy of the game with no data anywhere it looks (its build owns its data directory).
mkdir -p "$t/bin" "$t/vazio"
cp "$jogo" "$t/bin/snackit"
cat >"$t/dentro.sh" <<FIM
set -u
mount --bind /dev/null "$dialogo" || exit 3
[ ! -s "$dialogo" ] || exit 4
cd "$t/vazio" && exec timeout 20 "$t/bin/snackit"
FIM
unshare -m --propagation private bash "$com_xvfb" bash "$t/dentro.sh" >"$t/out" 2>"$t/err"
rc=$?
case $rc in
  1) ;;
  3|4) falha "could not hide $dialogo in the namespace" ;;
  124) falha "still running after 20 s: waiting on a box?" ;;
  *) falha "exit status $rc, expected 1"; cat "$t/err" >&2 ;;
esac
n=$(grep -c '^snackit: cannot load ' "$t/err")
[ "$n" = "$(assets_do_jogo "$(dirname "$0")/../.." | wc -l)" ] || { falha "$n files named on stderr"; cat "$t/err" >&2; }
fim
