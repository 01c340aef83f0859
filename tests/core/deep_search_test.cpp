// The deep search: where its starts lie, what a stopped one answers, and a search that gets
// fewer threads than it asked for.

#include "optimiser/battle_judge.h"
#include "optimiser/deep_search.h"
#include "optimiser/lookahead_judge.h"
#include "optimiser/optimiser.h"
#include "optimiser/progress_text.h"
#include "battle_generator.h"
#include "count_text.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <system_error>
#include <thread>

namespace torvik {
namespace {

using Counts = SlotArray<std::int32_t>;
using test::describe;

const Counts kBounds = {57, 0, 1234, 9, 100000, 10, 3, 250};

TEST(DeepStarts, TheEnteredCountsThenZeroThenHalvesOnTheStepsGrid) {
    EXPECT_EQ(describe(deepStartCounts(0, kBounds, 10, 0)), describe(kBounds));
    EXPECT_EQ(describe(deepStartCounts(1, kBounds, 10, 0)), describe(Counts{}));
    EXPECT_EQ(describe(deepStartCounts(2, kBounds, 10, 0)), describe(Counts{20, 0, 610, 0, 50000, 0, 0, 120}));
    // Slot 1 never below the minimum.
    EXPECT_EQ(deepStartCounts(1, kBounds, 10, 40)[0], 40);
    EXPECT_EQ(deepStartCounts(2, kBounds, 10, 40)[0], 40);
}

TEST(DeepStarts, RandomStartsLieOnTheGridBelowTheBoundsAndAreTheSameEverywhere) {
    std::set<std::string> seen;
    for (int index = 3; index < 64; ++index) {
        SCOPED_TRACE("start " + std::to_string(index + 1));
        const Counts counts = deepStartCounts(index, kBounds, 10, 20);
        EXPECT_EQ(describe(counts), describe(deepStartCounts(index, kBounds, 10, 20)));
        for (std::size_t k = 0; k < kSlotCount; ++k) {
            EXPECT_GE(counts[k], k == 0 ? 20 : 0);
            EXPECT_LE(counts[k], kBounds[k]);
            EXPECT_TRUE(counts[k] % 10 == 0 || counts[k] == kBounds[k] || (k == 0 && counts[k] == 20))
                << "slot " << k + 1 << ": " << counts[k];
        }
        seen.insert(describe(counts));
    }
    EXPECT_GT(seen.size(), 55u) << "the random starts repeat each other";
    // The generator is splitmix64 seeded with "torvik" plus the start's index, one draw per slot
    // taken modulo the grid points plus two (the last one the bound): the same on every machine
    // and in the browser. Worked out apart from this code, from that description.
    EXPECT_EQ(describe(deepStartCounts(3, kBounds, 10, 0)), "{10, 0, 1210, 9, 26610, 10, 0, 60}");
}

BattleScenario skirmish() { return test::optimiserSkirmish(); }

OptimiserOptions deepOptions(int threads) {
    OptimiserOptions options;
    options.side = Side::Attacker;
    options.search.step = 1;
    options.threads = threads;
    options.deepStarts = kDefaultDeepStarts;
    return options;
}

// Generated battle `seed`: attacker and defender in turn; counts up to a million get a coarse
// final step, to keep the searches short.
OptimiserOptions generatedBattleOptions(const BattleScenario& scenario, std::uint32_t seed) {
    OptimiserOptions options;
    options.side = seed % 2 == 0 ? Side::Attacker : Side::Defender;
    const auto& counts = scenario.army(options.side).counts;
    options.search.step = *std::max_element(counts.begin(), counts.end()) > 10000 ? 10000 : 100;
    return options;
}

TEST(DeepSearch, GeneratedBattlesGetTheSameAnswerOnAnyNumberOfThreadsAndNoWorseThanClassic) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("battle " + std::to_string(seed));
        const BattleScenario scenario = test::randomScenario(seed);
        OptimiserOptions options = generatedBattleOptions(scenario, seed);
        const OptimiserResult classic = optimise(scenario, options);
        options.deepStarts = 6;
        const OptimiserResult single = optimise(scenario, options);
        EXPECT_FALSE(isBetter(classic.finalScore, single.finalScore, options.search.ties));
        for (int threads : {2, 3, 8}) {
            options.threads = threads;
            const OptimiserResult parallel = optimise(scenario, options);
            EXPECT_EQ(describe(parallel.counts), describe(single.counts)) << threads << " threads";
            EXPECT_EQ(parallel.battles, single.battles) << threads << " threads";
            EXPECT_EQ(parallel.finalScore, single.finalScore) << threads << " threads";
            EXPECT_EQ(deepSearchLines(parallel.deepStarts, parallel.deepWinner),
                      deepSearchLines(single.deepStarts, single.deepWinner))
                << threads << " threads";
        }
    }
}

// The page runs the starts one by one in workers of its own and hands their results back.
TEST(DeepSearch, StartsRunOneByOneInAnyOrderCombineToTheSameResult) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("battle " + std::to_string(seed));
        const BattleScenario scenario = test::randomScenario(seed);
        OptimiserOptions options = generatedBattleOptions(scenario, seed);
        const std::int32_t slotOne = scenario.army(options.side).counts[0];
        options.search.slotOneMinimum = seed % 3 == 0 ? slotOne + 7 : 0;
        options.deepStarts = 5;
        const OptimiserResult whole = optimise(scenario, options);
        std::vector<DeepStartResult> starts(5);
        for (int index : {3, 0, 4, 1, 2}) {
            const DeepStartOutcome one = optimiseDeepStart(scenario, options, index);
            ASSERT_TRUE(one.error.empty()) << one.error;
            starts[static_cast<std::size_t>(index)] = one.start;
        }
        const OptimiserResult combined = combineDeepOptimisation(scenario, options, starts, 3);
        EXPECT_EQ(describe(combined.counts), describe(whole.counts));
        EXPECT_EQ(describe(combined.startCounts), describe(whole.startCounts));
        EXPECT_EQ(combined.battles, whole.battles);
        EXPECT_EQ(combined.finalScore, whole.finalScore);
        EXPECT_EQ(combined.deepWinner, whole.deepWinner);
        EXPECT_EQ(combined.offerStartCounts, whole.offerStartCounts);
        EXPECT_EQ(resultNotes(combined), resultNotes(whole));
        EXPECT_EQ(combined.threads, 3);
    }
    OptimiserOptions refused = deepOptions(1);
    refused.search.step = 5;
    EXPECT_FALSE(optimiseDeepStart(skirmish(), refused, 0).error.empty());
    EXPECT_FALSE(combineDeepOptimisation(skirmish(), refused, {}, 1).error.empty());
}

TEST(DeepSearch, StoppedItAnswersTheBestArmyJudgedSoFar) {
    const BattleScenario scenario = skirmish();
    const OptimiserResult whole = optimise(scenario, deepOptions(1));
    ASSERT_FALSE(whole.cancelled);
    for (int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        OptimiserOptions options = deepOptions(threads);
        const std::int64_t stopAt = whole.battles / 3;
        options.search.onCandidate = [stopAt](const SearchProgress& progress) {
            EXPECT_EQ(progress.starts, kDefaultDeepStarts);
            return progress.battles < stopAt;
        };
        const OptimiserResult stopped = optimise(scenario, options);
        EXPECT_TRUE(stopped.cancelled);
        EXPECT_GE(stopped.battles, stopAt);
        EXPECT_LT(stopped.battles, whole.battles);
        EXPECT_FALSE(stopped.offerStartCounts);
        EXPECT_EQ(describe(stopped.counts), describe(stopped.startCounts));
        // The best so far is an army that was judged, with its own score, and no start that ran
        // judged a better one.
        ASSERT_GE(stopped.deepWinner, 0);
        BattleJudge judge(scenario, Side::Attacker);
        EXPECT_EQ(stopped.bestSeenScore, judge.judge(stopped.bestSeenCounts));
        bool someStartLeftOff = false;
        for (const DeepStartResult& start : stopped.deepStarts) {
            someStartLeftOff = someStartLeftOff || !start.finished;
            if (start.battles > 0) {
                EXPECT_FALSE(isBetter(start.best, stopped.bestSeenScore, options.search.ties));
            }
        }
        EXPECT_TRUE(someStartLeftOff);
    }
}

// Counts the armies it judges, from whichever thread.
class CountingJudge final : public CandidateJudge {
public:
    explicit CountingJudge(const BattleScenario& scenario) : inner_(scenario, Side::Attacker) {}
    CandidateScore judge(const Counts& counts) override {
        judged.fetch_add(1, std::memory_order_relaxed);
        return inner_.judge(counts);
    }
    std::atomic<std::int64_t> judged{0};

private:
    BattleJudge inner_;
};

// A start's thread is joined by threads that have no start left: the search goes on as it
// would alone, candidate by candidate, while the helpers take battles off it.
TEST(DeepSearch, HelpersJoiningARunningSearchLeaveItsEveryStepAsAlone) {
    // A generated battle whose search of some fifteen thousand battles hands many of them over.
    const BattleScenario scenario = test::randomScenario(12);
    SearchSettings settings;
    settings.step = 1;
    std::vector<SearchProgress> alone;
    settings.onCandidate = [&alone](const SearchProgress& progress) {
        alone.push_back(progress);
        return true;
    };
    BattleJudge plain(scenario, Side::Attacker);
    const Counts bounds = scenario.attacker.counts;
    const SearchOutcome single = searchCountsFrom(bounds, bounds, settings, plain);
    ASSERT_GT(single.battles, 2000);

    CountingJudge own(scenario);
    std::vector<std::unique_ptr<CountingJudge>> helperJudges;
    for (int helper = 0; helper < 3; ++helper) {
        helperJudges.push_back(std::make_unique<CountingJudge>(scenario));
    }
    LookaheadJudge judge(own, {}, startThread, 3);
    std::vector<std::thread> helpers;
    std::vector<SearchProgress> helped;
    settings.onCandidate = [&](const SearchProgress& progress) {
        helped.push_back(progress);
        // One helper joins after 500 battles, the others after 1000.
        if (progress.battles == 500 || progress.battles == 1000) {
            for (std::size_t helper = helpers.size(); helper < (progress.battles == 500 ? 1u : 3u); ++helper) {
                helpers.emplace_back([&judge, &helperJudges, helper] { judge.join(*helperJudges[helper]); });
            }
        }
        return true;
    };
    const SearchOutcome outcome = searchCountsFrom(bounds, bounds, settings, judge);
    judge.stop();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    EXPECT_EQ(describe(outcome.counts), describe(single.counts));
    EXPECT_EQ(outcome.battles, single.battles);
    EXPECT_EQ(outcome.finalScore, single.finalScore);
    ASSERT_EQ(helped.size(), alone.size());
    for (std::size_t index = 0; index < alone.size(); ++index) {
        ASSERT_EQ(describe(helped[index].bestCounts), describe(alone[index].bestCounts)) << "candidate " << index;
        ASSERT_EQ(helped[index].best, alone[index].best) << "candidate " << index;
    }
    // The helpers judged some of the battles: the search's thread judged fewer than it asked for.
    std::int64_t byHelpers = 0;
    for (const auto& helper : helperJudges) {
        byHelpers += helper->judged.load();
    }
    EXPECT_GT(byHelpers, 0);
    EXPECT_LT(own.judged.load(), outcome.battles);
}

TEST(DeepSearch, ThreadsTheSystemRefusesLeaveTheSameAnswer) {
    const BattleScenario scenario = skirmish();
    const OptimiserResult single = optimise(scenario, deepOptions(1));
    for (int granted : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(granted) + " threads granted of 8");
        OptimiserOptions options = deepOptions(8);
        int started = 0;
        options.startThread = [&started, granted](std::function<void()> work) {
            if (started == granted) {
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            ++started;
            return std::thread(std::move(work));
        };
        const OptimiserResult result = optimise(scenario, options);
        EXPECT_EQ(result.threads, std::max(granted, 1));
        EXPECT_EQ(describe(result.counts), describe(single.counts));
        EXPECT_EQ(result.battles, single.battles);
        EXPECT_EQ(result.finalScore, single.finalScore);
        EXPECT_EQ(result.deepWinner, single.deepWinner);
    }
}

} // namespace
} // namespace torvik
