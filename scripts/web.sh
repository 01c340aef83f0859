#!/usr/bin/env bash
# Builds the web edition (preset `web`) and serves its static site at http://127.0.0.1:8080/
# until interrupted. The site in build/web/site can as well be put on any static host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web python3
cmake --preset web
cmake --build build/web -j"$(nproc)"
echo "The web edition: http://127.0.0.1:8080/"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web/site
