#!/usr/bin/env bash
# Usage: subids.sh USER   (as root)
# Gives USER a range of 65536 subordinate user and group ids, which sbuild and
# autopkgtest need in unshare mode (root as well), unless it has one already.
# The range starts past every range already given out, and at 100000 at least.
set -euo pipefail
usuario=$1
for par in subuid:--add-subuids subgid:--add-subgids; do
  f=/etc/${par%%:*}
  if grep -q "^$usuario:" "$f" 2>/dev/null; then
    echo "$f: $usuario has $(grep "^$usuario:" "$f" | head -n1 | cut -d: -f2-)"
    continue
  fi
  ini=$(awk -F: 'BEGIN {m = 100000} $2 + $3 > m {m = $2 + $3} END {print m}' "$f" 2>/dev/null || echo 100000)
  usermod "${par#*:}" "$ini-$((ini + 65535))" "$usuario"
  echo "$f: gave $usuario $ini:65536"
done
