// Speed of the optimiser: a whole run, the same search with the battles taken away (every
// judgement replayed from a recording), which is what the search's own bookkeeping costs, the
// two long searches of benchmarks/data on one thread against two, and the same searches on 1, 2,
// 4 and 8 threads and the default, on the machine as it is and beside busy loops on two thirds
// of its cores, and the deep search: on 1 to 8 threads, and what it finds beyond the classic
// answer on generated battles.

#include "benchmark_battle_files.h"
#include "benchmark_scenarios.h"
#include "competing_load.h"
#include "optimiser/battle_judge.h"
#include "optimiser/optimiser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace torvik {
namespace {

OptimiserOptions attackerAtStepOne() {
    OptimiserOptions options;
    options.side = Side::Attacker;
    options.search.step = 1;
    return options;
}

void OptimiseEightSlotsAtStepOne(benchmark::State& state) {
    const BattleScenario scenario = bench::optimiserSiege();
    const OptimiserOptions options = attackerAtStepOne();
    OptimiserResult result;
    for (auto _ : state) {
        result = optimise(scenario, options);
        benchmark::DoNotOptimize(result);
    }
    state.counters["battles"] = static_cast<double>(result.battles);
    state.counters["battles_per_second"] =
        benchmark::Counter(static_cast<double>(result.battles) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(OptimiseEightSlotsAtStepOne)->Unit(benchmark::kMillisecond);

// Records every judgement of a real run, then hands the same scores back in the same order.
class ReplayJudge final : public CandidateJudge {
public:
    explicit ReplayJudge(std::vector<CandidateScore> scores) : scores_(std::move(scores)) {}
    CandidateScore judge(const SlotArray<std::int32_t>&) override { return scores_[next_++ % scores_.size()]; }
    void rewind() { next_ = 0; }

private:
    std::vector<CandidateScore> scores_;
    std::size_t next_ = 0;
};

class RecordingJudge final : public CandidateJudge {
public:
    explicit RecordingJudge(CandidateJudge& inner) : inner_(inner) {}
    CandidateScore judge(const SlotArray<std::int32_t>& counts) override {
        scores.push_back(inner_.judge(counts));
        return scores.back();
    }
    std::vector<CandidateScore> scores;

private:
    CandidateJudge& inner_;
};

void SearchBookkeepingWithoutBattles(benchmark::State& state) {
    const BattleScenario scenario = bench::optimiserSiege();
    BattleJudge battles(scenario, Side::Attacker);
    RecordingJudge recorder(battles);
    SearchSettings settings;
    settings.step = 1;
    const SearchOutcome recorded = searchCounts(scenario.attacker.counts, settings, recorder);
    ReplayJudge replay(recorder.scores);
    SearchOutcome outcome;
    for (auto _ : state) {
        replay.rewind();
        outcome = searchCounts(scenario.attacker.counts, settings, replay);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["battles"] = static_cast<double>(recorded.battles);
    if (outcome.counts != recorded.counts) {
        state.SkipWithError("the replayed search took another path");
    }
}
BENCHMARK(SearchBookkeepingWithoutBattles)->Unit(benchmark::kMillisecond);


double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration runs the search on one thread and then on two; the machine's speed drifts
// over minutes, so the two are compared run by run. With a speed-up s on two threads, the share
// of the one-thread time that stayed sequential is 2 / s - 1 (Amdahl).
void OneThreadAgainstTwo(benchmark::State& state, const char* file, OptimiserOptions options) {
    const BattleScenario scenario = bench::battleFile(file);
    std::vector<double> oneThread;
    std::vector<double> twoThreads;
    std::vector<double> speedUps;
    std::int64_t battles = 0;
    for (auto _ : state) {
        std::vector<double> seconds;
        for (int threads : {1, 2}) {
            options.threads = threads;
            const auto start = std::chrono::steady_clock::now();
            const OptimiserResult result = optimise(scenario, options);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (battles != 0 && result.battles != battles) {
                state.SkipWithError("two threads judged another number of battles");
            }
            battles = result.battles;
        }
        oneThread.push_back(seconds[0]);
        twoThreads.push_back(seconds[1]);
        speedUps.push_back(seconds[0] / seconds[1]);
    }
    const double speedUp = median(speedUps);
    state.counters["battles"] = static_cast<double>(battles);
    state.counters["one_thread_s"] = median(oneThread);
    state.counters["two_threads_s"] = median(twoThreads);
    state.counters["one_thread_battles_per_s"] = static_cast<double>(battles) / median(oneThread);
    state.counters["two_threads_battles_per_s"] = static_cast<double>(battles) / median(twoThreads);
    state.counters["speed_up"] = speedUp;
    state.counters["sequential_share"] = 2.0 / speedUp - 1.0;
}

OptimiserOptions longAttackerRun() {
    // As a player starts it from the window: step 1, "мин $ потерь" off (about 13.5 million battles).
    OptimiserOptions options;
    options.side = Side::Attacker;
    options.search.step = 1;
    options.search.ties = {false, true};
    return options;
}

OptimiserOptions defenderRun() {
    OptimiserOptions options;
    options.side = Side::Defender;
    options.search.step = 1;
    return options;
}

// Each iteration runs the search on every thread count in turn, the default last (every core,
// of which the classic search takes the most that gain); the counters give the median time of each and the
// default's time against the better of one and four threads.
void ThreadCounts(benchmark::State& state, const char* file, OptimiserOptions options, bool competingLoad) {
    const BattleScenario scenario = bench::battleFile(file);
    const bench::CompetingLoad load(competingLoad ? 2 * coreCount() / 3 : 0);
    constexpr int kDefault = 0;
    const std::vector<int> counts = {1, 2, 4, 8, kDefault};
    std::vector<std::vector<double>> seconds(counts.size());
    std::vector<double> defaultAgainstBest;
    std::vector<double> defaultThreads;
    std::int64_t battles = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < counts.size(); ++index) {
            const auto start = std::chrono::steady_clock::now();
            options.threads = counts[index] == kDefault ? coreCount() : counts[index];
            const OptimiserResult result = optimise(scenario, options);
            seconds[index].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (counts[index] == kDefault) {
                defaultThreads.push_back(result.threads);
            }
            if (battles != 0 && result.battles != battles) {
                state.SkipWithError("another number of threads judged another number of battles");
            }
            battles = result.battles;
        }
        defaultAgainstBest.push_back(seconds.back().back() / std::min(seconds[0].back(), seconds[2].back()));
    }
    state.counters["battles"] = static_cast<double>(battles);
    state.counters["busy_cores"] = load.cores();
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const std::string name = counts[index] == kDefault ? "default" : std::to_string(counts[index]) + "_threads";
        state.counters[name + "_s"] = median(seconds[index]);
    }
    state.counters["default_threads"] = median(defaultThreads);
    state.counters["default_vs_best_of_1_and_4"] = median(defaultAgainstBest);
}

OptimiserOptions shortAttackerRun() {
    // The long attacker run ending on step 10: 1.75 million battles.
    OptimiserOptions options = longAttackerRun();
    options.search.step = 10;
    return options;
}

BENCHMARK_CAPTURE(ThreadCounts, ShortAttackerRunIdle, "long-attacker-optimisation.json", shortAttackerRun(), false)
    ->Unit(benchmark::kSecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(ThreadCounts, ShortAttackerRunUnderLoad, "long-attacker-optimisation.json", shortAttackerRun(),
                  true)
    ->Unit(benchmark::kSecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(ThreadCounts, DefenderRunIdle, "defender-optimisation.json", defenderRun(), false)
    ->Unit(benchmark::kSecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(ThreadCounts, DefenderRunUnderLoad, "defender-optimisation.json", defenderRun(), true)
    ->Unit(benchmark::kSecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(ThreadCounts, LongAttackerRunIdle, "long-attacker-optimisation.json", longAttackerRun(), false)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(ThreadCounts, LongAttackerRunUnderLoad, "long-attacker-optimisation.json", longAttackerRun(), true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The deep search's starts spread over the threads: each iteration runs it on 1, 2, 4 and 8
// threads in turn; the counters give the median times and the speed-ups against one thread.
void DeepSearchThreads(benchmark::State& state, const char* file, OptimiserOptions options, int starts) {
    const BattleScenario scenario = bench::battleFile(file);
    options.deepStarts = starts;
    const std::vector<int> counts = {1, 2, 4, 8};
    std::vector<std::vector<double>> seconds(counts.size());
    std::int64_t battles = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < counts.size(); ++index) {
            options.threads = counts[index];
            const auto start = std::chrono::steady_clock::now();
            const OptimiserResult result = optimise(scenario, options);
            seconds[index].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (battles != 0 && result.battles != battles) {
                state.SkipWithError("another number of threads judged another number of battles");
            }
            battles = result.battles;
        }
    }
    state.counters["battles"] = static_cast<double>(battles);
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const std::string name = std::to_string(counts[index]) + "_threads";
        state.counters[name + "_s"] = median(seconds[index]);
        state.counters[name + "_speed_up"] = median(seconds[0]) / median(seconds[index]);
    }
}

OptimiserOptions defenderRunAtStepTen() {
    OptimiserOptions options = defenderRun();
    options.search.step = 10;
    return options;
}

BENCHMARK_CAPTURE(DeepSearchThreads, DefenderRunStep10Starts16, "defender-optimisation.json", defenderRunAtStepTen(), 16)
    ->Unit(benchmark::kSecond)
    ->Iterations(5);
// As a player runs it: to step 1, 5.6 million battles, each start a few hundred milliseconds.
BENCHMARK_CAPTURE(DeepSearchThreads, DefenderRunStep1Starts16, "defender-optimisation.json", defenderRun(), 16)
    ->Unit(benchmark::kSecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(DeepSearchThreads, DefenderRunStep10Starts64, "defender-optimisation.json", defenderRunAtStepTen(), 64)
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

// An eight-slot battle from a seed: both armies in every slot, any faction but the monsters,
// any levels and terrain.
BattleScenario generatedBattle(std::uint32_t seed) {
    std::mt19937 dice(seed);
    const auto upTo = [&dice](std::uint32_t high) { return static_cast<int>(dice() % (high + 1)); };
    BattleScenario scenario;
    scenario.terrain = upTo(8);
    for (ArmyInput* army : {&scenario.attacker, &scenario.defender}) {
        army->faction = static_cast<Faction>(upTo(3));
        for (std::size_t k = 0; k < kSlotCount; ++k) {
            army->counts[k] = 1 + upTo(4999);
            army->levels[k] = static_cast<std::uint8_t>(1 + upTo(2));
        }
    }
    return scenario;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// What the deep search finds beyond the classic answer on generated battles, the attacker's
// search on even seeds and the defender's on odd ones, with the window's defaults (step 100,
// both check boxes): the share of battles where it causes a higher enemy loss, the median and
// 90th-percentile gain among those, the share better under the full comparison, and the battles
// each search costs.
void DeepSearchGains(benchmark::State& state, int battlesGenerated, int starts) {
    for (auto _ : state) {
        int higherLoss = 0;
        int betterAtAll = 0;
        int classicSawBetter = 0;
        std::vector<double> gains;
        std::vector<double> classicBattles;
        std::vector<double> deepBattles;
        for (int seed = 0; seed < battlesGenerated; ++seed) {
            const BattleScenario scenario = generatedBattle(static_cast<std::uint32_t>(seed));
            OptimiserOptions options;
            options.side = seed % 2 == 0 ? Side::Attacker : Side::Defender;
            options.search.step = 100;
            options.threads = 1;
            const OptimiserResult classic = optimise(scenario, options);
            options.deepStarts = starts;
            options.threads = coreCount();
            const OptimiserResult deep = optimise(scenario, options);
            classicBattles.push_back(static_cast<double>(classic.battles));
            deepBattles.push_back(static_cast<double>(deep.battles));
            classicSawBetter += classic.bestSeenBeatsAnswer ? 1 : 0;
            betterAtAll += isBetter(deep.finalScore, classic.finalScore, options.search.ties) ? 1 : 0;
            if (deep.finalScore.enemyLoss > classic.finalScore.enemyLoss) {
                ++higherLoss;
                gains.push_back(classic.finalScore.enemyLoss > 0
                                    ? static_cast<double>(deep.finalScore.enemyLoss) /
                                              static_cast<double>(classic.finalScore.enemyLoss) -
                                          1
                                    : 1);
            }
            if (isBetter(classic.finalScore, deep.finalScore, options.search.ties)) {
                state.SkipWithError("the deep search answered worse than the classic one");
            }
        }
        const double count = battlesGenerated;
        state.counters["battles_generated"] = count;
        state.counters["higher_enemy_loss_share"] = higherLoss / count;
        state.counters["better_at_all_share"] = betterAtAll / count;
        state.counters["classic_judged_better_share"] = classicSawBetter / count;
        state.counters["median_gain"] = percentile(gains, 0.5);
        state.counters["p90_gain"] = percentile(gains, 0.9);
        state.counters["classic_median_battles"] = percentile(classicBattles, 0.5);
        state.counters["deep_median_battles"] = percentile(deepBattles, 0.5);
    }
}
BENCHMARK_CAPTURE(DeepSearchGains, TwoHundredBattles16Starts, 200, 16)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(DeepSearchGains, TwoHundredBattles64Starts, 200, 64)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_CAPTURE(OneThreadAgainstTwo, LongAttackerRun, "long-attacker-optimisation.json", longAttackerRun())
    ->Unit(benchmark::kSecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(OneThreadAgainstTwo, DefenderRun, "defender-optimisation.json", defenderRun())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace
} // namespace torvik
