#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the program on the shipped example.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=OFF -DTRELVIK_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target trelvik
exec "$build/src/app/trelvik" "$@"
