#!/usr/bin/env bash
# Usage: reproduzivel.sh SOURCE_DIR DEPS_DIR WORK_DIR BUILT_DIR
# A second web build of the same tree, in a fresh copy in a folder of its own
# (with a space and accents), with another umask and time zone: its zip must
# be byte for byte the one in BUILT_DIR (what make web left, at another time,
# in another folder). The six libraries are not built again: their prefix is
# taken from BUILT_DIR, as its stamp says it was made from the same inputs,
# once it is shown to hold nothing of the folder it was built in.
set -euo pipefail
src=$(cd "$1" && pwd)
deps=$(cd "$2" && pwd)
mkdir -p "$3"
work=$(cd "$3" && pwd)
a=$(cd "$4" && pwd)
b="$work/outra pasta/ação/snackit"
rm -rf "$work/outra pasta"
if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
  [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  export SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
fi

# The libraries' objects must not name where they were built, or sharing
# them would hide a build that depends on its folder.
if grep -rlaF "$a/deps" "$a/deps/prefix/lib" --include='*.a'; then
  echo "the web libraries name the folder they were built in ($a/deps): see above" >&2
  exit 1
fi
bash "$src/packaging/copiar-arvore.sh" "$src" "$b"
mkdir -p "$b/build/web/deps"
cp -a "$a/deps/prefix" "$b/build/web/deps/"
(cd "$b" && umask 077 && TZ=Asia/Tokyo make --no-print-directory web DEPS="$deps" BUILD=build) \
  >"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; echo "build failed in $b (log: $b.log)" >&2; exit 1; }
grep -q 'already built' "$b.log" ||
  { echo "the copy built the libraries again: their stamp differs (log: $b.log)" >&2; exit 1; }

n=$(cd "$a" && echo snackit-*-web.zip)
if cmp -s "$a/$n" "$b/build/web/$n"; then
  echo "same: $n $(sha256sum <"$a/$n" | cut -d' ' -f1)"
  rm -rf "$work/outra pasta"
  exit 0
fi
echo "DIFFERENT: $n" >&2
for f in $(cd "$a/pasta" && find . -type f | sort); do
  cmp -s "$a/pasta/$f" "$b/build/web/pasta/$f" || echo "  differs: $f" >&2
done
exit 1
