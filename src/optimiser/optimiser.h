#pragma once
// The optimiser: for one side, the troop counts, never above those entered, that cost the
// enemy the most money, ties broken by smaller own losses and then smaller upkeep. Every
// candidate is judged by a whole quiet battle; the scenario is prepared once and a candidate
// changes only the optimised side's eight counts.

#include "engine/battle_scenario.h"
#include "optimiser/count_search.h"
#include "optimiser/thread_starter.h"

#include <string>

namespace torvik {

struct OptimiserOptions {
    Side side = Side::Attacker;
    SearchSettings search;
    // Threads that judge candidates, this one included; the result is the same for any number.
    int threads = 1;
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
};

OptimiserResult optimise(const BattleScenario& scenario, const OptimiserOptions& options);

// The most threads a search is given; more would only wait for each other.
inline constexpr int kMostSearchThreads = 256;
// The cores of this machine.
int coreCount();
// Beyond this many threads a search gains nothing more.
inline constexpr int kMostUsefulSearchThreads = 8;
// The threads a search gains from here and now: one per core no other program is using, up to
// the most that gain.
int defaultSearchThreads();

} // namespace torvik
