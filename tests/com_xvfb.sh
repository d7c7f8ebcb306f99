#!/usr/bin/env bash
# Usage: com_xvfb.sh COMMAND...  Runs COMMAND with DISPLAY set to a private Xvfb
# that is stopped afterwards, also when this script is stopped; the command's
# exit status is returned. SNACKIT_XVFB_TELA sets its screen (800x600x24).
# XDG_STATE_HOME is a private directory too.
set -u
tmp=$(mktemp -d)
xpid=""
filho=""
parar() {
  [ -n "$filho" ] && kill "$filho" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap parar EXIT
trap 'exit 143' TERM INT HUP
Xvfb -displayfd 5 -screen 0 "${SNACKIT_XVFB_TELA:-800x600x24}" -nolisten tcp -noreset 5>"$tmp/num" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$tmp/num" ] && break; sleep 0.05; done
if [ ! -s "$tmp/num" ]; then echo "com_xvfb: Xvfb did not start" >&2; exit 2; fi
export DISPLAY=":$(head -n1 "$tmp/num")"
# The game keeps the window's size there: a place of this run's own, never
# the tester's home.
export XDG_STATE_HOME="$tmp/estado"
"$@" &
filho=$!
wait "$filho"
exit $?
