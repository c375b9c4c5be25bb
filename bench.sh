#!/usr/bin/env bash
# Builds a release build and runs every benchmark program under bench/.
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
