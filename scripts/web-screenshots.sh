#!/usr/bin/env bash
# Builds the web edition and saves pictures of its page with a battle fought, at a desktop's
# width (web-desktop.png) and a phone's (web-phone.png), each also on a dark screen
# (web-desktop-dark.png, web-phone-dark.png), in the folder given (default: docs).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
battle="${2:-examples/knight-storms-elf-fortress.json}"
scripts/install-deps.sh --web
cmake --preset web
cmake --build build/web -j"$(nproc)" --target site
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
mkdir -p "$out"
node scripts/web-screenshots.mjs build/web/site "$out" "$battle"
