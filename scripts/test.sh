#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors, and runs every test; then runs the
# core tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes the
# readers of outside input for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset ci
cmake --build build/ci -j2
ctest --test-dir build/ci --output-on-failure -j2

cmake --preset asan
cmake --build build/asan -j2
ctest --test-dir build/asan --output-on-failure -j2
scripts/fuzz.sh 15
