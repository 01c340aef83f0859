// Speed of the battle engine on its expensive paths. The optimiser plays the quiet battle
// millions of times, so that figure matters most.

#include "benchmark_battle_files.h"
#include "benchmark_scenarios.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

#include <benchmark/benchmark.h>

namespace torvik {
namespace {

void runQuiet(benchmark::State& state, const BattleScenario& scenario) {
    const BattleInput input = prepareBattle(scenario, nullptr);
    const BattleContext context = makeBattleContext(scenario);
    BattleResult result;
    for (auto _ : state) {
        result = runBattle(input, context, nullptr);
        benchmark::DoNotOptimize(result);
    }
    state.counters["rounds"] = result.roundsPlayed;
}

void QuietTwentyRoundBattle(benchmark::State& state) { runQuiet(state, bench::longSiege()); }
BENCHMARK(QuietTwentyRoundBattle);

void QuietMassResurrection(benchmark::State& state) { runQuiet(state, bench::massResurrection()); }
BENCHMARK(QuietMassResurrection);

// The battle files the instruction counts of quiet_battle_driver are taken on; compare builds
// with --benchmark_repetitions and --benchmark_enable_random_interleaving.
void QuietBattleFile(benchmark::State& state, const char* name) { runQuiet(state, bench::battleFile(name)); }
BENCHMARK_CAPTURE(QuietBattleFile, TwentyRounds, "quiet-twenty-rounds.json");
BENCHMARK_CAPTURE(QuietBattleFile, OneRound, "quiet-one-round.json");
BENCHMARK_CAPTURE(QuietBattleFile, MassHealing, "quiet-mass-healing.json");

void PrepareBattleWithFullMagicLists(benchmark::State& state) {
    const BattleScenario scenario = bench::fullMagicLists();
    for (auto _ : state) {
        BattleInput input = prepareBattle(scenario, nullptr);
        benchmark::DoNotOptimize(input);
    }
}
BENCHMARK(PrepareBattleWithFullMagicLists);

void ReportedBattleWithFullMagicLists(benchmark::State& state) {
    const BattleScenario scenario = bench::fullMagicLists();
    Report report;
    for (auto _ : state) {
        BattleResult result = fightBattle(scenario, report);
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines"] = static_cast<double>(report.lines().size());
}
BENCHMARK(ReportedBattleWithFullMagicLists);

// The same battle keeping its course for the chart, as the window fights every battle.
void ReportedBattleWithItsCourse(benchmark::State& state) {
    const BattleScenario scenario = bench::fullMagicLists();
    Report report;
    BattleCourse course;
    for (auto _ : state) {
        BattleResult result = fightBattle(scenario, report, &course);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(course);
    }
    state.counters["rounds"] = course.lastRound;
}
BENCHMARK(ReportedBattleWithItsCourse);

} // namespace
} // namespace torvik
