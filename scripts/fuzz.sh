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
cmake --build "$build" -j"$(nproc)" --target "${fuzzers[@]}"

seed() { # fuzzer, then seed files
  local corpus="$build/corpus/$1"
  shift
  rm -rf "$corpus" && mkdir -p "$corpus"
  cp "$@" "$corpus/"
}
# Battle files as large as the reader takes (4 MiB), of the shapes that once made it slow: a
# long array of empty objects, very many keys, a long array of numbers, arrays nested 32 deep.
large="$build/corpus/large"
rm -rf "$large" && mkdir -p "$large"
awk 'BEGIN { printf "{\"history\":["; for (i = 0; i < 1398000; i++) printf "{},"; printf "{}]}" }' >"$large/objects.json"
awk 'BEGIN { printf "{\"attacker\":{"; for (i = 0; i < 330000; i++) printf "\"k%d\":0,", i; printf "\"k0\":1}}" }' >"$large/keys.json"
awk 'BEGIN { printf "{\"attacker\":{\"counts\":["; for (i = 0; i < 2097000; i++) printf "0,"; printf "0]}}" }' >"$large/arrays.json"
awk 'BEGIN { deep = ""; for (i = 0; i < 30; i++) deep = "[" deep "]"; printf "{\"history\":[";
             for (i = 0; i < 68000; i++) printf "%s,", deep; printf "%s]}", deep }' >"$large/deep.json"

seed battle_file_fuzzer examples/*.json tests/core/data/golden/*.json "$large"/*.json
seed army_file_fuzzer examples/files/*-army.txt
seed magic_list_file_fuzzer examples/files/*-hero.txt
seed config_file_fuzzer tests/fuzz-seeds/Config.ini
seed cli_battle_fuzzer examples/*.json tests/core/data/golden/*.json "$large"/*.json

# Inputs up to the readers' own cap: the battle-file readers must stay quick at 4 MiB.
declare -A max_len=([battle_file_fuzzer]=4194304 [cli_battle_fuzzer]=4194304)
for fuzzer in "${fuzzers[@]}"; do
  echo "== $fuzzer, $seconds s"
  "$build/fuzz/$fuzzer" "$build/corpus/$fuzzer" -max_total_time="$seconds" -timeout=10 \
    -max_len="${max_len[$fuzzer]:-4096}" -rss_limit_mb=2048 -print_final_stats=1 2>&1 |
    grep -E '^(#|stat::number_of_executed_units|stat::peak_rss|==|SUMMARY|.*expected)' | tail -n 4
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$fuzzer failed"; exit 1; }
done
