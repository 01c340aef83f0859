// Speed of the optimiser: a whole run, and the same search with the battles taken away (every
// judgement replayed from a recording), which is what the search's own bookkeeping costs.

#include "benchmark_scenarios.h"
#include "optimiser/battle_judge.h"
#include "optimiser/optimiser.h"

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace torvik
