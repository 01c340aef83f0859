#!/usr/bin/env bash
# Builds the web edition's core with emscripten (preset `web`) and runs its tests under Node,
# which compare it with the native CLI of the ci build (built here too when missing), and the
# page in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web

if [ ! -x build/ci/src/cli/torvik-battle ] || [ ! -x build/ci/tests/web/battle_file_rewrite ]; then
  cmake --preset ci
  cmake --build build/ci -j"$(nproc)" --target torvik-battle battle_file_rewrite
fi
cmake --preset web
cmake --build build/web -j"$(nproc)" --target site

# The browser tests drive the system's chromium through puppeteer-core (no browser download).
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

# Debian's emscripten 3.1.6 writes code that trips over Node 20's built-in fetch.
TORVIK_WEB_BUILD=build/web TORVIK_BATTLE_CLI=build/ci/src/cli/torvik-battle \
  TORVIK_BATTLE_FILE_REWRITE=build/ci/tests/web/battle_file_rewrite \
  node --no-experimental-fetch --test tests/web/
