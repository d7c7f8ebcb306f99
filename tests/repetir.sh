#!/usr/bin/env bash
# Usage: repetir.sh BUILD_DIR TIMES GROUP...  (make repetir GRUPOS='e2e telas' VEZES=20)
# Runs each test of the given groups (CTest labels) TIMES in a row in the
# configured and built BUILD_DIR, and prints, per test, how many runs passed
# and failed; the output of each failed run is kept under BUILD_DIR/repetir/,
# with the working folder a Wine test leaves when it fails (NAME.N.pasta).
# Fails when any run did. A test that passes every time is no proof, but one
# that fails once in twenty shows here and not in the next person's make test.
# The fixtures are tests of their groups too, repeated as the others: their
# setups first, then each other test alone on what they left (a Wine prefix
# takes longer to make than most tests take to run), their cleanups last.
# Tests labelled lento (a whole build to compare, a soak) are left out;
# NOMES=REGEX keeps only the tests whose names it matches, and the fixtures.
set -u
build=$(cd "$1" && pwd) || exit 2
vezes=$2
shift 2
[ $# -gt 0 ] && [ "$vezes" -gt 0 ] 2>/dev/null || { echo "usage: $0 BUILD_DIR TIMES GROUP..." >&2; exit 2; }
logs=$build/repetir
rm -rf "$logs"
mkdir -p "$logs"
cd "$build" || exit 2
# "setup|test|cleanup NAME" for each test of the groups, in CTest's order.
testes=$(ctest --show-only=json-v1 | python3 -c '
import json, os, re, sys
grupos = set(sys.argv[1:])
for t in json.load(sys.stdin)["tests"]:
    p = {q["name"]: q["value"] for q in t.get("properties", [])}
    rotulos = set(p.get("LABELS", []))
    tipo = "setup" if "FIXTURES_SETUP" in p else "cleanup" if "FIXTURES_CLEANUP" in p else "test"
    if tipo == "test" and not re.search(os.environ.get("NOMES", ""), t["name"]):
        continue
    if rotulos & grupos and "lento" not in rotulos:
        print(tipo, t["name"])
' "$@") || exit 2
[ -n "$testes" ] || { echo "no test labelled $*" >&2; exit 2; }
ordem=()
for tipo in setup test cleanup; do
  while read -r t; do ordem+=("$t"); done < <(sed -n "s/^$tipo //p" <<<"$testes")
done
echo "${#ordem[@]} tests, $vezes runs each"
resumo=()
falhou=0
for t in "${ordem[@]}"; do
  ok=0
  for n in $(seq "$vezes"); do
    if SNACKIT_GUARDAR_FALHA=$logs/$t.$n.pasta \
      ctest -R "^$t\$" -FA '.*' --output-on-failure --no-tests=error >"$logs/$t.$n.log" 2>&1; then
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
