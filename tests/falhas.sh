# The shell tests' failures, sourced by each: falha MESSAGE says one and counts
# it, fim ends the test, failed when any was counted (and then says
# FALHAS_ONDE, where they left what shows them, when set).
falhas=0
falha() { echo "FAIL: $*" >&2; falhas=$((falhas + 1)); }
fim() {
  if [ "$falhas" -gt 0 ]; then echo "$falhas failure(s)${FALHAS_ONDE:+; $FALHAS_ONDE}" >&2; exit 1; fi
  echo "ok"; exit 0
}
