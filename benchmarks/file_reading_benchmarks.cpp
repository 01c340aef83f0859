// Reading a battle file of a hostile shape (long arrays of empty objects, very many keys, long
// arrays of numbers) at 1, 2 and 4 MiB. The reader must take time proportional to the size: a
// 4 MiB file of any shape is refused within 0.5 s, and doubling the size doubles the time.

#include "battle_file/battle_file.h"
#include "large_battle_texts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace torvik {
namespace {

using test::LargeTextShape;

void readLargeText(benchmark::State& state, LargeTextShape shape) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    const std::string text = test::largeBattleText(shape, bytes);
    for (auto _ : state) {
        BattleFileResult read = parseBattleFile(text, builtInEffectSettings());
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void ReadBattleFileObjects(benchmark::State& state) {
    readLargeText(state, LargeTextShape::Objects);
}
void ReadBattleFileKeys(benchmark::State& state) {
    readLargeText(state, LargeTextShape::Keys);
}
void ReadBattleFileArrays(benchmark::State& state) {
    readLargeText(state, LargeTextShape::Arrays);
}
void ReadBattleFileDeepArrays(benchmark::State& state) {
    readLargeText(state, LargeTextShape::DeepArrays);
}

// Megabytes: 1, 2 and 4, the largest file the program reads.
BENCHMARK(ReadBattleFileObjects)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBattleFileKeys)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBattleFileArrays)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBattleFileDeepArrays)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torvik
