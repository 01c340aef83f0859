#!/usr/bin/env bash
# Installs what is needed, builds, and starts the calculator's window with a battle file
# (default: the example siege). Without a display it plays the battle with the headless
# calculator instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target torvik-calc torvik-battle
battle="${1:-examples/knight-storms-elf-fortress.json}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/app/torvik-calc "$battle"
fi
echo "No display: playing $battle with torvik-battle." >&2
exec build/release/src/cli/torvik-battle battle "$battle"
