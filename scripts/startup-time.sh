#!/usr/bin/env bash
# scripts/startup-time.sh [--xvfb] [--runs N] [EXECUTABLE]
# How long the window takes to appear: from the moment its process is started to the end of the
# main window's first paint, as the program itself reports it (TORVIK_FIRST_PAINT_PROBE), over
# N fresh starts (default 10). Prints every start and the median in milliseconds. Runs on the
# offscreen platform, or with --xvfb on a private X server. EXECUTABLE defaults to the release
# build's torvik-calc, built first when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10
xvfb=false
while [ $# -gt 0 ]; do
  case $1 in
    --xvfb) xvfb=true; shift ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done
exe=${1:-build/release/src/app/torvik-calc}
if [ ! -x "$exe" ]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j2 --target torvik-calc
fi

if $xvfb; then
  display=":$((80 + RANDOM % 19))"
  Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
  sleep 1
else
  export QT_QPA_PLATFORM=offscreen
fi

# Every start gets a home of its own, so settings from one start do not help the next.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true' EXIT
times=()
for run in $(seq "$runs"); do
  mkdir -p "$scratch/$run"
  started=$(date +%s%N)
  out=$(HOME="$scratch/$run" XDG_CONFIG_HOME="$scratch/$run/config" XDG_CACHE_HOME="$scratch/$run/cache" \
        TORVIK_FIRST_PAINT_PROBE=1 timeout 30 "$exe")
  painted=$(sed -n 's/^first-paint-epoch-ns=//p' <<<"$out")
  ms=$(( (painted - started) / 1000000 ))
  echo "start $run: $ms ms"
  times+=("$ms")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}')
echo "median of $runs starts to the first paint: $median ms"
