/*
 * Optimises one side's troop counts, either with a deep search spread over threads or with one
 * classic search that gets helper judges when more than one thread is allowed. The whole run, the
 * single deep start and the combining of separately run starts go through the same preparation
 * first, so they refuse the same options and begin from the same counts. A refusal comes back as
 * text in `error`, before any judge is made.
 */
#include "optimiser/optimiser.h"

#include "optimiser/battle_judge.h"
#include "optimiser/lookahead_judge.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace torvik {

namespace {

// The entered counts with slot 1 raised to the minimum, in `result`; the scenario they are
// searched in, or an error in `result` for options the search refuses.
std::optional<BattleScenario> prepareRun(const BattleScenario& scenario, const OptimiserOptions& options,
                                         OptimiserResult& result) {
    // Filled before the checks, so a refused result still carries the entered counts instead of
    // zeros.
    result.startCounts = scenario.army(options.side).counts;
    result.counts = result.startCounts;
    if (!isSearchStep(options.search.step)) {
        result.error = "шаг оптимизации должен быть 1, 10, 100, 1000 или 10000";
        return std::nullopt;
    }
    if (options.search.slotOneMinimum < 0 || options.search.slotOneMinimum > kMaxCount) {
        result.error = "минимум должен быть целым числом от 0 до 9999999";
        return std::nullopt;
    }
    // Zero passes because it selects the classic search; the message gives the range for a deep
    // one.
    if (options.deepStarts < 0 || options.deepStarts > kMostDeepStarts) {
        result.error = "стартов глубокого поиска может быть от 1 до " + std::to_string(kMostDeepStarts);
        return std::nullopt;
    }
    // Only ever raises: with a minimum of 100, an entered 40 becomes 100 while 250 stays as it is.
    if (options.search.slotOneMinimum > result.startCounts[0]) {
        result.startCounts[0] = options.search.slotOneMinimum;
    }
    BattleScenario raised = scenario;
    raised.army(options.side).counts = result.startCounts;
    return raised;
}

// Shared by `optimise` and `combineDeepOptimisation`, so both fill a deep result alike. A
// cancelled run answers with the start counts but keeps the best army found in `bestSeenCounts`; a
// negative winner means there is none, and the start counts stand in for both.
void takeDeepOutcome(const DeepOutcome& deep, OptimiserResult& result) {
    result.cancelled = deep.cancelled;
    result.counts = deep.cancelled || deep.winner < 0 ? result.startCounts : deep.counts;
    result.battles = deep.battles;
    result.finalScore = deep.score;
    result.threads = deep.threads;
    result.offerStartCounts =
        !deep.cancelled && std::any_of(deep.counts.begin(), deep.counts.end(), [](std::int32_t count) { return count > 0; });
    result.bestSeenCounts = deep.winner < 0 ? result.startCounts : deep.counts;
    result.bestSeenScore = deep.score;
    result.deepStarts = deep.starts;
    result.deepWinner = deep.winner;
}

} // namespace

OptimiserResult optimise(const BattleScenario& scenario, const OptimiserOptions& options) {
    OptimiserResult result;
    const std::optional<BattleScenario> prepared = prepareRun(scenario, options, result);
    if (!prepared) {
        return result;
    }
    const BattleScenario& raised = *prepared;
    const int threads = threadsForRun(options);
    if (options.deepStarts > 0) {
        // The lambda builds a new judge on each call. It holds `raised` and `options` by
        // reference, and both outlive the search because its outcome is returned before this
        // function ends.
        const DeepOutcome deep = deepSearch(
            result.startCounts, options.deepStarts, options.search,
            [&raised, &options] { return std::make_unique<BattleJudge>(raised, options.side); }, threads,
            options.startThread);
        takeDeepOutcome(deep, result);
        return result;
    }
    BattleJudge judge(raised, options.side);
    SearchOutcome outcome;
    if (threads > 1) {
        std::vector<std::unique_ptr<CandidateJudge>> helpers;
        // Counts from 1 because the calling thread judges too: 4 threads need 3 helpers.
        for (int helper = 1; helper < threads; ++helper) {
            helpers.push_back(std::make_unique<BattleJudge>(raised, options.side));
        }
        // Declared after `judge` and in an inner block, so its helper threads have ended before
        // `judge` and the prepared scenario go away.
        LookaheadJudge lookahead(judge, std::move(helpers), options.startThread);
        // Reports the threads that really started: if 4 were wanted and the system refused one
        // helper, this is 1 + 2 = 3.
        result.threads = 1 + static_cast<int>(lookahead.helperThreads());
        // With no helper started there is nothing to look ahead with, so the search asks the plain
        // judge directly; the scores are the same either way.
        CandidateJudge& judging = result.threads > 1 ? static_cast<CandidateJudge&>(lookahead) : judge;
        outcome = searchCounts(result.startCounts, options.search, judging);
    } else {
        outcome = searchCounts(result.startCounts, options.search, judge);
    }
    result.cancelled = outcome.cancelled;
    result.counts = outcome.cancelled ? result.startCounts : outcome.counts;
    result.battles = outcome.battles;
    result.finalScore = outcome.finalScore;
    result.offerStartCounts = !outcome.cancelled && outcome.total > 0;
    result.bestSeenCounts = outcome.last.bestCounts;
    result.bestSeenScore = outcome.last.best;
    // Stays false for a cancelled run, whose answer is the start counts and not something the
    // search settled on.
    result.bestSeenBeatsAnswer = !outcome.cancelled && isBetter(result.bestSeenScore, result.finalScore, options.search.ties);
    return result;
}

// Judges on the calling thread alone, so `options.threads` plays no part. On a refusal `start`
// keeps its default values.
DeepStartOutcome optimiseDeepStart(const BattleScenario& scenario, const OptimiserOptions& options, int index) {
    DeepStartOutcome outcome;
    OptimiserResult entered;
    const std::optional<BattleScenario> prepared = prepareRun(scenario, options, entered);
    if (!prepared) {
        outcome.error = entered.error;
        return outcome;
    }
    BattleJudge judge(*prepared, options.side);
    outcome.start = runDeepStart(index, entered.startCounts, options.search, judge);
    return outcome;
}

OptimiserResult combineDeepOptimisation(const BattleScenario& scenario, const OptimiserOptions& options,
                                        std::vector<DeepStartResult> starts, int threads) {
    OptimiserResult result;
    // Needed for the refusal and the start counts only; the scenario it returns is dropped, as no
    // judge is made here.
    if (!prepareRun(scenario, options, result)) {
        return result;
    }
    takeDeepOutcome(combineDeepStarts(std::move(starts), options.search.ties, threads), result);
    return result;
}

int threadsForRun(const OptimiserOptions& options) {
    // Zero or a negative number becomes 1 and 1000 becomes 256, before the limit of the chosen
    // kind of search is applied.
    const int threads = std::clamp(options.threads, 1, kMostSearchThreads);
    return options.deepStarts > 0 ? deepSearchThreads(options.deepStarts, threads)
                                  : std::min(threads, kMostUsefulSearchThreads);
}

int coreCount() {
    // May be 0 when the system cannot tell; the clamp at the end turns that into 1.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // A program confined to some of the cores (taskset, a container's share) counts those.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the call fails, the count found above stands.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        cores = CPU_COUNT(&allowed);
    }
#endif
    return std::clamp(cores, 1, kMostSearchThreads);
}

} // namespace torvik
