#!/usr/bin/env bash
# scripts/startup-time.sh [--xvfb] [--runs N] [EXECUTABLE...]
# How long the window takes to appear: from the moment its process is started to the end of the
# main window's first paint, as the program itself reports it (TORVIK_FIRST_PAINT_PROBE), over
# N fresh starts each (default 10). Prints the median in milliseconds per executable. Runs on the
# offscreen platform, or with --xvfb on a private X server. Several executables (say an older
# build and a newer one) are started in turn, so that both meet the same load on a busy machine.
# EXECUTABLE defaults to the release build's torvik-calc, built first when missing.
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
executables=("$@")
if [ ${#executables[@]} -eq 0 ]; then
  executables=(build/release/src/app/torvik-calc)
  if [ ! -x "${executables[0]}" ]; then
    cmake --preset release >/dev/null
    cmake --build build/release -j"$(nproc)" --target torvik-calc
  fi
fi

scratch=$(mktemp -d)
server=
trap 'rm -rf "$scratch"; [ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT
if $xvfb; then
  display=":$((80 + RANDOM % 19))"
  Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp 2>/dev/null &
  server=$!
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
  sleep 1
else
  export QT_QPA_PLATFORM=offscreen
fi

# Milliseconds from starting executable $1 to its first paint; every start has a home of its own.
start_once() {
  local home
  home=$(mktemp -d -p "$scratch")
  local started out painted
  started=$(date +%s%N)
  out=$(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        TORVIK_FIRST_PAINT_PROBE=1 timeout 30 "$1" 2>/dev/null)
  painted=$(sed -n 's/^first-paint-epoch-ns=//p' <<<"$out")
  echo $(( (painted - started) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }

for run in $(seq "$runs"); do
  for i in "${!executables[@]}"; do
    start_once "${executables[$i]}" >>"$scratch/times.$i"
  done
done
for i in "${!executables[@]}"; do
  echo "${executables[$i]}: median of $runs starts to the first paint: $(median <"$scratch/times.$i") ms" \
       "(all: $(sort -n "$scratch/times.$i" | tr '\n' ' '))"
done
