#!/usr/bin/env bash
# Usage: com_xvfb.sh COMMAND...  Runs COMMAND with DISPLAY set to a private Xvfb
# that is stopped afterwards; the command's exit status is returned.
set -u
tmp=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp -noreset 5>"$tmp/num" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$tmp/num" ] && break; sleep 0.05; done
if [ ! -s "$tmp/num" ]; then echo "com_xvfb: Xvfb did not start" >&2; kill $xpid 2>/dev/null; exit 2; fi
export DISPLAY=":$(head -n1 "$tmp/num")"
"$@"
rc=$?
kill $xpid 2>/dev/null
wait $xpid 2>/dev/null
rm -rf "$tmp"
exit $rc
