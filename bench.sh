#!/usr/bin/env bash
# Builds a release build, runs every benchmark program under bench/, then times the whole program's start-up in
# English and in German side by side.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=ON -DTRELVIK_BENCH=ON
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
echo "== start-up CPU of the whole program, English against German"
scripts/bench-startup-language.sh "$build" 7
