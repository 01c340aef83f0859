#pragma once
// The deep search: the classic search is local and can settle on an army a search from other
// counts would beat. Here the same search (same rules, step and tie-breaks) runs from several
// starts: the entered counts first, so its answer is never worse than the classic one, then all
// zero, then half of every count, then seeded random counts on the final step's grid. The answer
// is the best army judged by any of them under the usual comparisons, ties to the earliest start
// and, within a start, to the first judged. Every start runs on one thread, helped by threads
// that have no start left to take, and the answer, the number of battles and every start's
// result are the same on any number of threads.

#include "optimiser/count_search.h"
#include "optimiser/thread_starter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace torvik {

inline constexpr int kDefaultDeepStarts = 16;
inline constexpr int kMostDeepStarts = 1024;

// The counts start `index` of a deep search begins from, below `bounds` (slot 1 raised to
// `slotOneMinimum` already): 0 the bounds, 1 zero, 2 halves, then random counts drawn from a
// generator seeded with the index, all on the grid of `step` (a slot's bound is a grid point too);
// slot 1 never below the minimum.
SlotArray<std::int32_t> deepStartCounts(int index, const SlotArray<std::int32_t>& bounds, std::int32_t step,
                                        std::int32_t slotOneMinimum);

struct DeepStartResult {
    SlotArray<std::int32_t> start{};
    bool ran = false;          // false for a start a cancelled search never began
    bool finished = false;     // ran to its end
    std::int64_t battles = 0;
    CandidateScore best;       // the best army it judged
    SlotArray<std::int32_t> bestCounts{};
};

struct DeepOutcome {
    bool cancelled = false;
    std::vector<DeepStartResult> starts;
    int winner = -1;           // the start whose best is the answer; -1 when none judged a battle
    SlotArray<std::int32_t> counts{}; // the answer
    CandidateScore score;
    std::int64_t battles = 0;  // all starts'
    int threads = 1;           // that searched
};

// Runs start `index` below `bounds` with `judge` on this thread, as one thread of a deep search
// does: what a front end that spreads the starts over workers of its own runs in each.
DeepStartResult runDeepStart(int index, const SlotArray<std::int32_t>& bounds, const SearchSettings& settings,
                             CandidateJudge& judge);

// The deep search's answer from its starts' results, in start order: the best army any judged,
// ties to the earliest start; cancelled when any start did not finish.
DeepOutcome combineDeepStarts(std::vector<DeepStartResult> starts, const TieBreaks& ties, int threads);

// The threads a deep search of `starts` starts takes of `threads`: one per start, and for starts
// still running when no start is left to take, the helpers one search can use.
int deepSearchThreads(int starts, int threads);

// Makes a judge for one thread; the judges must all score alike.
using JudgeMaker = std::function<std::unique_ptr<CandidateJudge>()>;

// Runs `starts` searches below `bounds` on `threads` threads (started with `startThread`; those
// the system refuses are done without; on one thread, this one). `settings.onCandidate` is
// called on this thread only, about a thousand times a second (on one thread, every 64 battles),
// with the battles of all starts; returning false stops every start at its next battle, and the
// answer is then the best army judged so far.
DeepOutcome deepSearch(const SlotArray<std::int32_t>& bounds, int starts, const SearchSettings& settings,
                       const JudgeMaker& makeJudge, int threads, const ThreadStarter& startThread = torvik::startThread);

} // namespace torvik
