// "Что если": cells per second of a map of outcomes on 1, 2, 4 and 8 threads, and the bytes
// its cells take. A million cells of counts, prepared once, should take about a second on four
// cores; a map whose every cell prepares the battle again is the slow case.
//
// Run interleaved with medians, e.g.
//   sweep_benchmarks --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
//                    --benchmark_report_aggregates_only=true

#include "benchmark_scenarios.h"
#include "calculator/sweep/outcome_map.h"

#include <benchmark/benchmark.h>

namespace torvik {
namespace {

SweepAxis axis(SweepInput input, std::int64_t from, std::int64_t to, std::int64_t step) {
    return {input, from, to, step};
}

void sweepMap(benchmark::State& state, const std::vector<SweepAxis>& axes) {
    const BattleScenario scenario = bench::optimiserSiege();
    SweepOptions options;
    options.threads = static_cast<int>(state.range(0));
    std::int64_t cells = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        SweepResult result = sweepOutcomes(scenario, axes, options);
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        cells += result.map.cellCount();
        bytes = result.map.cellBytes();
        benchmark::DoNotOptimize(result);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
    state.counters["map bytes"] = static_cast<double>(bytes);
}

// 1000 × 1000: the attacker's riders against the defender's warriors, prepared once.
void SweepCountMap(benchmark::State& state) {
    sweepMap(state, {axis({.kind = SweepInputKind::Count, .side = Side::Attacker, .index = 2}, 0, 99900, 100),
                     axis({.kind = SweepInputKind::Count, .side = Side::Defender, .index = 1}, 0, 99900, 100)});
}
BENCHMARK(SweepCountMap)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 50 × 100: the fortifications of level 4 (the two towers make up the 51 buildings) against
// the attacker's attack skill; every cell prepares the battle again.
void SweepBuildingMap(benchmark::State& state) {
    sweepMap(state, {axis({.kind = SweepInputKind::Building, .index = 3, .building = BuildingKind::Fortification}, 0, 49, 1),
                     axis({.kind = SweepInputKind::MagicAmount, .side = Side::Attacker, .index = 0}, 0, 99, 1)});
}
BENCHMARK(SweepBuildingMap)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// 100 × 100: both sides' first magic entries; every cell prepares the battle again.
void SweepMagicMap(benchmark::State& state) {
    sweepMap(state, {axis({.kind = SweepInputKind::MagicAmount, .side = Side::Attacker, .index = 0}, 0, 99, 1),
                     axis({.kind = SweepInputKind::MagicAmount, .side = Side::Defender, .index = 0}, 0, 99, 1)});
}
BENCHMARK(SweepMagicMap)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// 100 × 100: the attacker's attack skill across, the defender's warriors down; prepared once
// per column.
void SweepColumnMap(benchmark::State& state) {
    sweepMap(state, {axis({.kind = SweepInputKind::MagicAmount, .side = Side::Attacker, .index = 0}, 0, 99, 1),
                     axis({.kind = SweepInputKind::Count, .side = Side::Defender, .index = 1}, 0, 99000, 1000)});
}
BENCHMARK(SweepColumnMap)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torvik
