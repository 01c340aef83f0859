// "Что нужно для победы": the whole table, eight slots and the percentage, each answer searched
// and confirmed by battles of its own. A player waits for it, so it must stay well under 50 ms.

#include "benchmark_scenarios.h"
#include "calculator/victory_threshold.h"

#include <benchmark/benchmark.h>

namespace torvik {
namespace {

void thresholdTable(benchmark::State& state, const BattleScenario& scenario) {
    const Side side = state.range(0) == 1 ? Side::Attacker : Side::Defender;
    for (auto _ : state) {
        VictoryThreshold threshold = findVictoryThreshold(scenario, side);
        benchmark::DoNotOptimize(threshold);
    }
}

// An attacker in all eight slots against towers and magic.
void ThresholdTableSiege(benchmark::State& state) {
    thresholdTable(state, bench::optimiserSiege());
}
BENCHMARK(ThresholdTableSiege)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Sixteen slots filled, twenty rounds for every battle tried.
void ThresholdTableLongSiege(benchmark::State& state) {
    thresholdTable(state, bench::longSiege());
}
BENCHMARK(ThresholdTableLongSiege)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torvik
