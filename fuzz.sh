#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan, coverage-guided) and runs each.
# Usage: ./fuzz.sh [seconds per target, default 30] [target ...]   (default: every fuzz_* target)
# Corpora are kept in build/fuzz/corpus/<target> between runs; crashes land in
# build/fuzz/crashes/<target>. Exits non-zero when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-30}"
shift || true
./scripts/install-deps.sh
./scripts/install-deps.sh scripts/debian-packages-fuzz.txt
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRELVIK_FUZZ=ON -DTRELVIK_TESTS=OFF -DTRELVIK_BENCH=OFF -DTRELVIK_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target fuzz

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi

# Seeds: the INI reader starts from the program's own settings files.
mkdir -p "$build/corpus/fuzz_inifile"
cp -n data/*.ini "$build/corpus/fuzz_inifile/" 2>/dev/null || true
# Setup templates are INI files too; driver files start from the older-container fixtures.
mkdir -p "$build/corpus/fuzz_setup_template" "$build/corpus/fuzz_driver_file"
cp -n data/*.ini "$build/corpus/fuzz_setup_template/" 2>/dev/null || true
cp -n tests/data/sfds/driver-old*.vdr "$build/corpus/fuzz_driver_file/" 2>/dev/null || true
# The revision notes reader starts from the notes the program ships.
mkdir -p "$build/corpus/fuzz_revision_notes"
cp -n data/Help/version.txt "$build/corpus/fuzz_revision_notes/" 2>/dev/null || true
# The report template reader starts from the shipped templates.
mkdir -p "$build/corpus/fuzz_report_template"
cp -n data/Reports/*.fr3 "$build/corpus/fuzz_report_template/" 2>/dev/null || true

# The lap file and companion readers start from small valid files made by the test encoders
# (random bytes never reach the settings a lap image keeps deep inside). The generator is
# built without the fuzzer's instrumentation, in a build of its own; an empty corpus folder
# is filled from its output, a corpus that has grown is left as it is.
seeds=build/fuzz-seeds
cmake -S . -B "$seeds" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=ON -DTRELVIK_BENCH=OFF \
  -DTRELVIK_SANITIZE=OFF >/dev/null
cmake --build "$seeds" -j"${JOBS:-$(nproc)}" --target make_fuzz_seeds >/dev/null
rm -rf "$seeds/out"
"$seeds/tools/fuzz_seeds/make_fuzz_seeds" "$seeds/out"
for dir in "$seeds"/out/*/; do
  corpus="$build/corpus/$(basename "$dir")"
  mkdir -p "$corpus"
  if [[ -z "$(ls -A "$corpus")" ]]; then
    cp "$dir"* "$corpus/"
  fi
done

# The track file reader also starts from the older container form's fixtures.
mkdir -p "$build/corpus/fuzz_track_file"
cp -n tests/data/sfds/track-old*.vtr "$build/corpus/fuzz_track_file/" 2>/dev/null || true

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  echo "== $target: ${seconds}s"
  # Lap images are at least 96 KiB (the smallest memory a timer has): room for a whole one.
  max_len=65536
  [[ "$target" == fuzz_lapfile ]] && max_len=131072
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$crashes/" -max_len="$max_len" "$corpus" 2>"$build/$target.log"; then
    failed+=("$target")
    tail -n 40 "$build/$target.log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|cov:' "$build/$target.log" | tail -n 3
done
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
echo "no faults found"
