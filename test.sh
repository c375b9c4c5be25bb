#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test through CTest; runs every fuzz target briefly; then builds the Debian package from the release build and
# checks it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-layers.sh
build=build/debug-asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTRELVIK_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600)

# Every fuzz target, built with clang, runs briefly from its seeds, which the seed generator of the build above writes
# under the sanitizers: a generator that fails, or a target that stops on a seed, fails here.
FUZZ_SEEDS_BUILD="$build" ./fuzz.sh --ci

# The Debian package, from the release build that ./run.sh uses (the program alone: no tests, no benchmarks).
release=build/release
cmake -S . -B "$release" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=OFF -DTRELVIK_BENCH=OFF >/dev/null
cmake --build "$release" -j"$(nproc)" --target package
./scripts/check-package.sh "$release"
