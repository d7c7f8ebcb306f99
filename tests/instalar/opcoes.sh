#!/usr/bin/env bash
# Usage: opcoes.sh GAME PROJECT_VERSION
# --help and --version answer on stdout with status 0, without a display;
# any other argument gives one line of usage on stderr and status 2, and the
# game does not start (it would say it cannot open a window, status 1).
set -u
jogo=$1 versao=$2
. "$(dirname "$0")/comum.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
rodar() { env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$jogo" "$@" >"$t/out" 2>"$t/err"; }

rodar --help; rc=$?
[ "$rc" = 0 ] && [ ! -s "$t/err" ] || falha "--help: status $rc, stderr '$(cat "$t/err")'"
[ "$(head -n1 "$t/out")" = "Usage: snackit [--help | --version]" ] || falha "--help starts with '$(head -n1 "$t/out")'"
grep -q -- '--version' "$t/out" || falha "--help does not name --version"
rodar --version; rc=$?
[ "$rc" = 0 ] && [ ! -s "$t/err" ] || falha "--version: status $rc, stderr '$(cat "$t/err")'"
[ "$(head -n1 "$t/out")" = "snackit $versao" ] || falha "--version says '$(head -n1 "$t/out")', expected 'snackit $versao'"
# Output that cannot be written is a failure, as for GNU programs.
env -u DISPLAY "$jogo" --help >/dev/full 2>/dev/null && falha "--help into a full device exited 0"

for args in "-x" "--helpx" "--help --version" "--version x" "jogar" "''" "-"; do
  eval "rodar $args"; rc=$?
  [ "$rc" = 2 ] || falha "snackit $args: status $rc, expected 2 ($(cat "$t/err"))"
  [ ! -s "$t/out" ] || falha "snackit $args wrote to stdout"
  [ "$(cat "$t/err")" = "Usage: snackit [--help | --version]" ] || falha "snackit $args: stderr '$(cat "$t/err")'"
done
fim
