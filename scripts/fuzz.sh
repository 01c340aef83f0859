#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its seed corpus for SECONDS seconds
# (default 60). Any crash, hang, sanitizer report or failed round trip stops with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/install-deps.sh clang libclang-rt-14-dev
fuzzers=(battle_file_fuzzer army_file_fuzzer magic_list_file_fuzzer config_file_fuzzer cli_battle_fuzzer)

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVIK_FUZZ=ON \
  -DTORVIK_BUILD_TESTS=OFF -DTORVIK_BUILD_BENCHMARKS=OFF -DTORVIK_BUILD_APP=OFF >/dev/null
cmake --build "$build" -j2 --target "${fuzzers[@]}"

seed() { # fuzzer, then seed files
  local corpus="$build/corpus/$1"
  shift
  rm -rf "$corpus" && mkdir -p "$corpus"
  cp "$@" "$corpus/"
}
seed battle_file_fuzzer examples/*.json tests/core/data/golden/*.json
seed army_file_fuzzer examples/files/*-army.txt
seed magic_list_file_fuzzer examples/files/*-hero.txt
seed config_file_fuzzer tests/fuzz-seeds/Config.ini
seed cli_battle_fuzzer examples/*.json tests/core/data/golden/*.json

for fuzzer in "${fuzzers[@]}"; do
  echo "== $fuzzer, $seconds s"
  "$build/fuzz/$fuzzer" "$build/corpus/$fuzzer" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 2>&1 | grep -E '^(#|stat::number_of_executed_units|stat::peak_rss|==|SUMMARY|.*expected)' | tail -n 4
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$fuzzer failed"; exit 1; }
done
