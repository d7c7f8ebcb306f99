#!/usr/bin/env bash
# Usage: lintian.sh SOURCE_DIR PACKAGE_DIR [CHANGES...]
# lintian on the built package (by default the snackit_*.changes in
# PACKAGE_DIR: what it names, .buildinfo, .dsc and .deb alike), at the default
# level and at --pedantic with the informational tags: any tag fails unless
# the table below allows it, and every allowed tag is explained in docs/pacote.md.
set -u
src=$1 dir=$2
. "$(dirname "$0")/comum.sh"
# tag, then why it stays (none today).
PERMITIDAS=(
)
changes=("${@:3}")
[ ${#changes[@]} -gt 0 ] || changes=("$dir"/snackit_*.changes)
[ -f "${changes[0]}" ] || { falha "no .changes in $dir: the package test did not build it"; fim; }
for nivel in "" "--pedantic -I"; do
  echo "== lintian ${nivel:-(default level)}"
  # lintian says once that it runs as root: that is not about the package.
  saida=$(lintian $nivel --tag-display-limit 0 "${changes[@]}" 2>&1 | grep -v 'running with root privileges')
  [ -n "$saida" ] && echo "$saida"
  while read -r linha; do
    [ -z "$linha" ] && continue
    # "W: snackit: tag ..." or "W: snackit changes: tag ..."
    tag=$(sed -E 's/^[A-Z]: [^:]+: ([^ ]+).*/\1/' <<<"$linha")
    permitida=""
    for p in "${PERMITIDAS[@]}"; do [ "${p%% *}" = "$tag" ] && permitida=1; done
    [ -n "$permitida" ] || falha "lintian: $linha"
  done <<<"$saida"
done
for p in "${PERMITIDAS[@]}"; do
  grep -qF "${p%% *}" "$src/docs/pacote.md" || falha "docs/pacote.md does not explain the lintian tag ${p%% *}"
done
fim
