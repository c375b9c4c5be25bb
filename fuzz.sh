#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan, coverage-guided) and runs each.
# Usage: ./fuzz.sh [--coverage | --ci] [seconds per target, default 30] [target ...]
#   (default: every fuzz_* target). FUZZ_JOBS=N runs N targets at once (default 1).
#   --ci: the brief run ./test.sh makes (default 20 seconds, every target at once up to the cores):
#   each target starts from its seeds alone (a corpus of its own, emptied first), and fails when it
#   stops early or when it runs no more inputs than its seeds (it stopped on one of them). With
#   FUZZ_SEEDS_BUILD=<build folder> the seed generator of that build is used (./test.sh passes its
#   AddressSanitizer build, so a fault in the generator fails there) instead of a build of its own.
#   --coverage: after the runs, every corpus is replayed through a build with clang's source
#   coverage, and each target's report lists the lines of its reader's own files (the target's
#   "// Covers:" lines) that the corpus reaches. With 0 seconds nothing is fuzzed, only reported.
# What a target needs is written in its source and beside it:
#   // Covers: <reader source files>      the files its coverage report is about
#   // Fuzz options: <libFuzzer options>   e.g. -max_len=131072 (default -max_len=65536)
#   fuzz/<target>.dict                    a libFuzzer dictionary of the format's magic values
#   tools/fuzz_seeds                      valid files from our own writers, the corpus's start
# Corpora are kept in build/fuzz/corpus/<target> between runs; crashes land in
# build/fuzz/crashes/<target>, coverage reports in build/fuzz/coverage/. Exits non-zero when a
# target found a fault.
set -euo pipefail
cd "$(dirname "$0")"
coverage=0
ci=0
if [[ "${1:-}" == --coverage ]]; then
  coverage=1
  shift
elif [[ "${1:-}" == --ci ]]; then
  ci=1
  shift
fi
if ((ci)); then
  seconds="${1:-20}"
  FUZZ_JOBS="${FUZZ_JOBS:-$(nproc)}"
else
  seconds="${1:-30}"
fi
shift || true
./scripts/install-deps.sh
./scripts/install-deps.sh scripts/debian-packages-fuzz.txt
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRELVIK_FUZZ=ON -DTRELVIK_FUZZ_COVERAGE=OFF -DTRELVIK_TESTS=OFF -DTRELVIK_BENCH=OFF \
  -DTRELVIK_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target fuzz

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi

# Seeds: small valid files written by our own writers (lap images and companion files from the
# test encoders, archives from TSingleFileWrapper, tracks from TReferenceTrack, INI files from
# IniFile, track files, driver files, setup templates, grid layouts, split point files, pictures)
# and the checked-in fixtures, examples and shipped files; random bytes never reach the fields a
# format keeps deep inside. The generator is built without the fuzzer's instrumentation, in a
# build of its own. Seeds a corpus lacks are added; what the corpus has grown is kept.
if [[ -n "${FUZZ_SEEDS_BUILD:-}" ]]; then
  seeds="$FUZZ_SEEDS_BUILD"
  cmake --build "$seeds" -j"${JOBS:-$(nproc)}" --target make_fuzz_seeds >/dev/null
else
  seeds=build/fuzz-seeds
  cmake -S . -B "$seeds" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=ON -DTRELVIK_BENCH=OFF \
    -DTRELVIK_SANITIZE=OFF >/dev/null
  cmake --build "$seeds" -j"${JOBS:-$(nproc)}" --target make_fuzz_seeds >/dev/null
fi
rm -rf "$seeds/fuzz-seeds-out"
"$seeds/tools/fuzz_seeds/make_fuzz_seeds" "$seeds/fuzz-seeds-out"
# The brief run keeps corpora of its own, started anew from the seeds each time.
corpora="$build/corpus"
if ((ci)); then
  corpora="$build/ci-corpus"
  rm -rf "$corpora"
fi
for dir in "$seeds"/fuzz-seeds-out/*/; do
  corpus="$corpora/$(basename "$dir")"
  mkdir -p "$corpus"
  cp -n "$dir"* "$corpus/"
done

# Targets that read files from disk write their inputs, and the writers' saves, into the temporary
# folder: on a memory file system when there is one, so that a save's sync costs nothing.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  TMPDIR=$(mktemp -d /dev/shm/trelvik-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# Leaks of the system libraries below the widget targets are not the readers' (fuzz/lsan.supp names them).
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The libFuzzer options a target's source asks for.
options_of() {
  local target="$1"
  local opts=(-max_len=65536)
  local line
  line=$(sed -n 's|^// Fuzz options:||p' "fuzz/$target.cpp" | tr '\n' ' ')
  # shellcheck disable=SC2206 # the options are words
  opts+=($line)
  [[ -f "fuzz/$target.dict" ]] && opts+=("-dict=fuzz/$target.dict")
  echo "${opts[@]}"
}

run_target() {
  local target="$1"
  local corpus="$corpora/$target"
  local crashes="$build/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  local inputs
  inputs=$(find "$corpus" -type f | wc -l)
  # shellcheck disable=SC2046 # the options are words
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
       -artifact_prefix="$crashes/" $(options_of "$target") "$corpus" 2>"$build/$target.log"; then
    echo ok >"$build/$target.status"
  else
    echo failed >"$build/$target.status"
  fi
  # A target that stopped on one of its seeds, or gave up before mutating any, has fuzzed nothing.
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log" | tail -n 1)
  if ((ci)) && ((${runs:-0} <= inputs)); then
    echo "$target ran ${runs:-no} inputs from $inputs seeds: it stopped before fuzzing" >>"$build/$target.log"
    echo failed >"$build/$target.status"
  fi
}

report_run() {
  local target="$1"
  echo "== $target: ${seconds}s"
  if [[ "$(cat "$build/$target.status")" != ok ]]; then
    tail -n 40 "$build/$target.log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)|cov:' \
    "$build/$target.log" | tail -n 4
}

failed=()
if ((seconds > 0)); then
  running=0
  for target in "${targets[@]}"; do
    rm -f "$build/$target.status"
    run_target "$target" &
    running=$((running + 1))
    if ((running >= ${FUZZ_JOBS:-1})); then
      wait -n || true
      running=$((running - 1))
    fi
  done
  wait
  for target in "${targets[@]}"; do
    report_run "$target"
    [[ "$(cat "$build/$target.status")" == ok ]] || failed+=("$target")
  done
fi

if ((coverage)); then
  # The same targets built with clang's source coverage (no sanitizers); -runs=0 runs every
  # corpus input once and fuzzes nothing.
  cov=build/fuzz-coverage
  out="$build/coverage"
  CC=clang CXX=clang++ cmake -S . -B "$cov" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRELVIK_FUZZ=ON -DTRELVIK_FUZZ_COVERAGE=ON -DTRELVIK_TESTS=OFF -DTRELVIK_BENCH=OFF \
    -DTRELVIK_SANITIZE=OFF >/dev/null
  cmake --build "$cov" -j"${JOBS:-$(nproc)}" --target fuzz >/dev/null
  rm -rf "$out"
  mkdir -p "$out"
  objects=()
  all_sources=()
  for target in "${targets[@]}"; do
    mapfile -t sources < <(sed -n 's|^// Covers:||p' "fuzz/$target.cpp" | tr ' ' '\n' | sed '/^$/d')
    # shellcheck disable=SC2046 # the options are words
    LLVM_PROFILE_FILE="$out/$target.profraw" "$cov/fuzz/$target" -runs=0 $(options_of "$target") \
      "$build/corpus/$target" >"$out/$target.log" 2>&1 || echo "$target: replaying its corpus failed" >&2
    llvm-profdata-14 merge -sparse "$out/$target.profraw" -o "$out/$target.profdata"
    echo "== coverage of $target (its corpus: $(ls "$build/corpus/$target" | wc -l) inputs)"
    llvm-cov-14 report "$cov/fuzz/$target" -instr-profile="$out/$target.profdata" \
      -show-region-summary=false -show-branch-summary=false "${sources[@]}"
    llvm-cov-14 show "$cov/fuzz/$target" -instr-profile="$out/$target.profdata" -format=html \
      -output-dir="$out/$target" "${sources[@]}"
    objects+=(-object "$cov/fuzz/$target")
    all_sources+=("${sources[@]}")
  done
  # Every reader file over all targets together, and where each one's unreached lines are.
  llvm-profdata-14 merge -sparse "$out"/*.profraw -o "$out/all.profdata"
  mapfile -t all_sources < <(printf '%s\n' "${all_sources[@]}" | sort -u)
  echo "== coverage of every reader file, all targets together"
  # Each target's own entry point differs under one name; llvm-cov says so, and it is no reader's.
  llvm-cov-14 report "${objects[@]:1}" -instr-profile="$out/all.profdata" \
    -show-region-summary=false -show-branch-summary=false "${all_sources[@]}" 2> >(grep -v 'mismatched data' >&2)
  llvm-cov-14 export "${objects[@]:1}" -instr-profile="$out/all.profdata" -format=lcov "${all_sources[@]}" \
    2> >(grep -v 'mismatched data' >&2) | awk -F'[:,]' '
        /^SF:/ { file = $2; sub(".*/src/", "src/", file); n = 0; next }
        /^DA:/ { if ($3 == 0) lines[n++] = $2; next }
        /^end_of_record/ {
          if (n == 0) next
          text = ""; start = lines[0]; prev = lines[0]
          for (i = 1; i <= n; i++) {
            if (i < n && lines[i] == prev + 1) { prev = lines[i]; continue }
            text = text (text == "" ? "" : ", ") (start == prev ? start : start "-" prev)
            if (i < n) { start = lines[i]; prev = lines[i] }
          }
          print file ": " text
        }' >"$out/unreached-lines.txt"
  echo "Unreached lines: $out/unreached-lines.txt; line-by-line pages: $out/<target>/index.html"
fi

if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
echo "no faults found"
