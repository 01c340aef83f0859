#!/usr/bin/env bash
# Installs what is needed, builds, and plays the example battle with the headless calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j2
exec build/release/src/cli/torvik-battle battle "${1:-examples/knight-storms-elf-fortress.json}"
