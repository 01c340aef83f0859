#!/usr/bin/env bash
# The scripts and the README's commands build and test with as many jobs as the machine has
# cores ("$(nproc)"), never a fixed number that leaves a large machine idle or swamps a small
# one. Prints every fixed job count and fails.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
if grep -nE '(cmake --build|ctest|make)\b.*(-j *[0-9]|--parallel *[0-9])' scripts/*.sh scripts/lib/*.sh README.md; then
  echo "fixed job counts above: use -j\"\$(nproc)\"" >&2
  exit 1
fi
