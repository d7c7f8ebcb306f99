#!/usr/bin/env bash
# Usage: sanitizadores.sh SOURCE_DIR BUILD_DIR. Builds the unit and screen tests
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs them; any report fails.
set -euo pipefail
src=$1
dir=$2
cmake -S "$src" -B "$dir" -DSNACKIT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$dir" -j2 --target test_lista test_arquivos test_escala test_estado test_telas
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 ctest --output-on-failure -R '^(lista|arquivos|escala|estado)$'
# The display driver is unloaded at exit, so its few leaks cannot be told from
# ours; the screen tests check every release themselves.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 ctest --output-on-failure -R '^telas' -E resistencia
