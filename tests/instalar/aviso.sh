#!/usr/bin/env bash
# Usage: aviso.sh GAME WORKING_DIR   (under com_xvfb.sh)
# Starts GAME from WORKING_DIR; a message box that it shows is closed as a
# player closes it (a click on its OK strip). Prints the game's "snackit:"
# lines of stderr, sorted, and exits with its status (124 when it hangs).
set -u
jogo=$1 onde=$2
err=$(mktemp)
trap 'rm -f "$err"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
(cd "$onde" && exec "$jogo" >/dev/null 2>"$err") &
pid=$!
rc=124
for _ in $(seq 200); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; rc=$?; pid=""; break; fi
  for w in $(xdotool search --onlyvisible --name '^Snackit$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 12)) click 1
  done
  sleep 0.1
done
grep '^snackit:' "$err" | LC_ALL=C sort
exit $rc
