#pragma once
// The optimiser: for one side, the troop counts, never above those entered, that cost the
// enemy the most money, ties broken by smaller own losses and then smaller upkeep. Every
// candidate is judged by a whole quiet battle; the scenario is prepared once and a candidate
// changes only the optimised side's eight counts.

#include "engine/battle_scenario.h"
#include "optimiser/count_search.h"
#include "optimiser/deep_search.h"
#include "optimiser/thread_starter.h"
#include "optimiser/useful_threads.h"

#include <string>
#include <vector>

namespace torvik {

struct OptimiserOptions {
    Side side = Side::Attacker;
    SearchSettings search;
    // Threads that judge candidates, this one included; the result is the same for any number.
    int threads = 1;
    // 0 for the classic search; otherwise a deep search from this many starts (deep_search.h).
    int deepStarts = 0;
    // Starts the helper threads; a refusal leaves the search on the threads it has.
    ThreadStarter startThread = torvik::startThread;
};

struct OptimiserResult {
    std::string error;                     // set when the run was refused before it began
    bool cancelled = false;
    SlotArray<std::int32_t> startCounts{}; // the entered counts, slot 1 raised to the minimum
    SlotArray<std::int32_t> counts{};      // the optimised counts (the start counts if cancelled)
    std::int64_t battles = 0;              // candidate battles, the closing one included
    int threads = 1;                       // the threads that judged, this one included
    CandidateScore finalScore;             // the optimised army's score
    bool offerStartCounts = false;         // the optimised counts are not all zero
    // The best candidate judged: for a cancelled run, what it had found so far.
    SlotArray<std::int32_t> bestSeenCounts{};
    CandidateScore bestSeenScore;
    // The classic search judged an army better than its answer (which it keeps).
    bool bestSeenBeatsAnswer = false;
    // A deep search's starts and the one whose best army is the answer.
    std::vector<DeepStartResult> deepStarts;
    int deepWinner = -1;
};

OptimiserResult optimise(const BattleScenario& scenario, const OptimiserOptions& options);

// One start of a deep search (deep_search.h) with these options, run on this thread, for a
// front end that spreads the starts over workers of its own; `error` as a refused run's.
struct DeepStartOutcome {
    std::string error;
    DeepStartResult start;
};
DeepStartOutcome optimiseDeepStart(const BattleScenario& scenario, const OptimiserOptions& options, int index);
// The deep search's result from all of its starts' results (in start order) run so, on `threads`
// workers: the same as `optimise` with `deepStarts` set to their number.
OptimiserResult combineDeepOptimisation(const BattleScenario& scenario, const OptimiserOptions& options,
                                        std::vector<DeepStartResult> starts, int threads);

// The most threads a search is given; more would only wait for each other.
inline constexpr int kMostSearchThreads = 256;
// The cores of this machine.
int coreCount();
// The threads a run of `options` asks the system for: the classic search at most the most that
// gain, the deep search one per start and helpers for the starts running last.
int threadsForRun(const OptimiserOptions& options);

} // namespace torvik
