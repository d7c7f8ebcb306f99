#!/usr/bin/env bash
# Usage: manual.sh SOURCE_DIR
# Both manual pages render without a warning (mandoc's lint, groff -ww, man
# -l), and the translation keeps every section of the English page.
set -u
src=$1
. "$(dirname "$0")/comum.sh"
for p in "$src"/packaging/man/snackit.6 "$src"/packaging/man/snackit.pt_BR.6; do
  n=$(basename "$p")
  s=$(mandoc -T lint -W warning "$p" 2>&1) || [ -n "$s" ] || falha "$n: mandoc failed"
  [ -z "$s" ] || falha "$n: mandoc -T lint:"$'\n'"$s"
  s=$(groff -ww -z -man -K utf8 -T utf8 "$p" 2>&1)
  [ -z "$s" ] || falha "$n: groff -ww:"$'\n'"$s"
  s=$(MANWIDTH=80 man -l "$p" 2>&1 >/dev/null)
  [ -z "$s" ] || falha "$n: man -l:"$'\n'"$s"
  MANWIDTH=80 man -l "$p" 2>/dev/null | grep -q '^SNACKIT(6)' || falha "$n: man -l shows no SNACKIT(6) header"
done
secoes() { grep -c '^\.S[HS] ' "$1"; }
[ "$(secoes "$src/packaging/man/snackit.6")" = "$(secoes "$src/packaging/man/snackit.pt_BR.6")" ] ||
  falha "the pt_BR page has $(secoes "$src/packaging/man/snackit.pt_BR.6") sections, the English one $(secoes "$src/packaging/man/snackit.6")"
# What the page promises is what the game does.
for t in /usr/share/games/snackit --help --version "EXIT STATUS" imagens/icone.png; do
  grep -qF -- "$(sed 's/-/\\-/g' <<<"$t")" "$src/packaging/man/snackit.6" || falha "snackit.6 does not mention $t"
done
fim
