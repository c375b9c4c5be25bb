#!/usr/bin/env bash
# Builds a release build, runs every benchmark program under bench/, then times the whole program's start-up in
# English and in German side by side. Fails when a benchmark program fails or a benchmark ends with an error (its
# work did not happen, so its figure would measure nothing), when a benchmark program runs past its time limit (it is
# ended and named: a benchmark that waits for something that never comes must not stall the run), and when the
# options given select no benchmark in any program (a mistyped --benchmark_filter would otherwise pass having
# measured nothing).
#   BENCH_TIME_LIMIT=<seconds>   the time limit of each benchmark program and of the start-up timing (default 300)
#   JOBS=<n>                     build jobs (default: the number of cores)
#   TRELVIK_BENCH_HANG=<program> makes that program hang at its first benchmark's check (bench/BenchChecks.h), to
#                                see the time limit end it, e.g. TRELVIK_BENCH_HANG=bench_ini_file BENCH_TIME_LIMIT=60
# Each program runs in a process group of its own (that of `timeout`): the limit ends the group, and so does an
# interrupted or ended ./bench.sh, which would otherwise leave the program running on after it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release-bench
limit="${BENCH_TIME_LIMIT:-300}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=ON -DTRELVIK_BENCH=ON
cmake --build "$build" -j"${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
out=$(mktemp -u)
running="" # the process group of the program running under its time limit
trap '[[ -z "$running" ]] || kill -TERM -- "-$running" 2>/dev/null; rm -f "$log" "$out"' EXIT
trap 'exit 130' INT TERM
# Runs a command under the time limit, its output shown and kept in "$log"; gives its exit status (124 or 137: ended
# at the limit). `timeout` makes itself the leader of a new process group, which its time-out ends whole.
limited() {
  mkfifo "$out"
  tee "$log" <"$out" &
  local tee_pid=$! status=0
  timeout --kill-after=10 "$limit" "$@" >"$out" 2>&1 &
  running=$!
  wait "$running" || status=$?
  running=""
  wait "$tee_pid" || true
  rm -f "$out"
  return "$status"
}
failed=()
selected=0
for b in "$build"/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  name=$(basename "$b")
  # The benchmarks of this program that the options select, one name a line; the listing runs none of them.
  if ! listed=$(timeout 60 "$b" "$@" --benchmark_list_tests=true 2>/dev/null); then
    failed+=("$name (its benchmarks could not be listed)")
    continue
  fi
  count=$(grep -c . <<<"$listed" || true)
  if ((count == 0)); then
    echo "== $name: no benchmark selected"
    continue
  fi
  selected=$((selected + count))
  echo "== $name"
  status=0
  limited "$b" "$@" || status=$?
  if ((status == 124 || status == 137)); then
    failed+=("$name (ran past its time limit of $limit s and was ended)")
  elif ((status != 0)); then
    failed+=("$name (exit status $status)")
  elif grep -q "ERROR OCCURRED" "$log"; then
    failed+=("$name ($(grep -c "ERROR OCCURRED" "$log") benchmarks did not do their work)")
  fi
done
if ((selected == 0)); then
  echo "no benchmark in any program matches the options given:$(printf ' %q' "$@")" >&2
  exit 1
fi
echo "== start-up CPU of the whole program, English against German"
status=0
limited scripts/bench-startup-language.sh "$build" 7 || status=$?
if ((status == 124 || status == 137)); then
  failed+=("the start-up timing (ran past its time limit of $limit s and was ended)")
elif ((status != 0)); then
  failed+=("the start-up timing (exit status $status)")
fi
if ((${#failed[@]})); then
  printf 'benchmarks failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
