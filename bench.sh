#!/usr/bin/env bash
# Builds a release build, runs every benchmark program under bench/, then times the whole program's start-up in
# English and in German side by side. Fails when a benchmark program fails or a benchmark ends with an error (its
# work did not happen, so its figure would measure nothing).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=ON -DTRELVIK_BENCH=ON
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=()
for b in "$build"/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  name=$(basename "$b")
  echo "== $name"
  if ! "$b" "$@" 2>&1 | tee "$log"; then
    failed+=("$name (exit status)")
  elif grep -q "ERROR OCCURRED" "$log"; then
    failed+=("$name ($(grep -c "ERROR OCCURRED" "$log") benchmarks did not do their work)")
  fi
done
echo "== start-up CPU of the whole program, English against German"
scripts/bench-startup-language.sh "$build" 7
if ((${#failed[@]})); then
  printf 'benchmarks failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
