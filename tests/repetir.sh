#!/usr/bin/env bash
# Usage: repetir.sh BUILD_DIR TIMES GROUP...  (make repetir GRUPOS='e2e telas' VEZES=20)
# Runs each test of the given groups (CTest labels) TIMES in a row in the
# configured and built BUILD_DIR, and prints, per test, how many runs passed
# and failed; the output of each failed run is kept under BUILD_DIR/repetir/.
# Fails when any run did. A test that passes every time is no proof, but one
# that fails once in twenty shows here and not in the next person's make test.
set -u
build=$(cd "$1" && pwd) || exit 2
vezes=$2
shift 2
[ $# -gt 0 ] && [ "$vezes" -gt 0 ] 2>/dev/null || { echo "usage: $0 BUILD_DIR TIMES GROUP..." >&2; exit 2; }
logs=$build/repetir
rm -rf "$logs"
mkdir -p "$logs"
cd "$build" || exit 2
testes=()
for g in "$@"; do
  while read -r t; do
    [[ " ${testes[*]} " == *" $t "* ]] || testes+=("$t")
  done < <(ctest -N -L "^$g\$" | sed -n 's/^ *Test *#[0-9]*: //p')
done
[ ${#testes[@]} -gt 0 ] || { echo "no test labelled $*" >&2; exit 2; }
echo "${#testes[@]} tests, $vezes runs each"
resumo=()
falhou=0
for t in "${testes[@]}"; do
  ok=0
  for n in $(seq "$vezes"); do
    # A test's fixture is set up with it on each run: the setup's own flakes count too.
    if ctest -R "^$t\$" --output-on-failure --no-tests=error >"$logs/$t.$n.log" 2>&1; then
      ok=$((ok + 1))
      rm -f "$logs/$t.$n.log"
    fi
  done
  linha="$t: $ok of $vezes passed, $((vezes - ok)) failed"
  [ "$ok" = "$vezes" ] || { falhou=1; linha+=" (logs: $logs/$t.*.log)"; }
  echo "$linha"
  resumo+=("$linha")
done
echo "--"
printf '%s\n' "${resumo[@]}"
exit $falhou
