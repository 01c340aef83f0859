#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the core tests under the sanitizers and the optimiser's tests
# under ThreadSanitizer, fuzzes the readers of outside input for a short while, runs every test
# of the ordinary build, and last builds the web edition's core and compares it with the native
# CLI under Node and in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset ci
cmake --build build/ci -j"$(nproc)"
cmake --preset asan
cmake --build build/asan -j"$(nproc)"
cmake --preset tsan
cmake --build build/tsan -j"$(nproc)"

ctest --test-dir build/asan --output-on-failure -j"$(nproc)"
ctest --test-dir build/tsan --output-on-failure
scripts/fuzz.sh 15
ctest --test-dir build/ci --output-on-failure -j"$(nproc)"
scripts/test-web.sh
