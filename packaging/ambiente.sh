# Sourced by the cross builds' construir.sh with raiz set to the tree's top:
# everything dated SOURCE_DATE_EPOCH (the last commit's time, or in a tree
# without git the last changelog entry's), in UTC and one locale, with one
# umask, so that two builds of one commit give the same bytes.
# A copy without .git may sit inside another checkout: only this tree's own.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ "$(git -C "$raiz" rev-parse --show-toplevel 2>/dev/null)" = "$raiz" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$raiz" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$raiz/debian/changelog" -STimestamp)
  fi
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
