#pragma once
// The search over one side's troop counts: a nested coarse-to-fine local search, one slot after
// the other in a fixed priority (healers, mages, archers, warriors, riders, flyers, carriers,
// mercenaries), in passes with the steps 10000, 1000, 100, 10 and 1. How a candidate is judged
// is the caller's: the optimiser plays a whole quiet battle for each.

#include "data/game_types.h"
#include "optimiser/candidate_score.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace torvik {

// What a running search will ask for next, as far as it can tell.
class UpcomingCandidates {
public:
    // Appends at most `most` armies: those the search would judge next, in its order, if no
    // move from now on turned out better than the best it holds.
    virtual void list(std::vector<SlotArray<std::int32_t>>& out, std::size_t most) const = 0;

protected:
    ~UpcomingCandidates() = default;
};

// Where one call of the search starts. Calls that start alike judge the same armies in the same
// order with the same scores, wherever they run, so a call can be run ahead on another thread.
struct SubtreeStart {
    std::int64_t round = 0;            // which search from the top this call belongs to
    int depth = 0;                     // of the slot the call moves, in the search order
    std::array<int, kSlotCount> order{}; // the search order: slot numbers, 0 past its end
    std::int32_t passStep = 0;
    std::uint8_t passDivisor = 0;
    TieBreaks ties;
    std::int32_t slotOneMinimum = 0;
    SlotArray<std::int32_t> bounds{};
    SlotArray<std::int32_t> counts{};

    friend bool operator==(const SubtreeStart&, const SubtreeStart&) = default;
};

class CandidateJudge {
public:
    virtual ~CandidateJudge() = default;
    virtual CandidateScore judge(const SlotArray<std::int32_t>& counts) = 0;
    // Told just before `judge(counts)`: a judge that works ahead on other threads starts on
    // what comes next; a plain judge ignores it.
    virtual void beforeJudging(const SlotArray<std::int32_t>& /*counts*/, const UpcomingCandidates& /*upcoming*/) {}
    // A judge that can run whole calls of the search ahead says so; the search then tells it
    // where each call of a suitable size starts and where the next ones are likely to start
    // (most likely first), and when the call is over.
    virtual bool runsCallsAhead() const { return false; }
    virtual void beforeCall(const SubtreeStart& /*start*/, const std::vector<SubtreeStart>& /*likelyNext*/) {}
    virtual void afterCall() {}
};

struct SearchProgress {
    std::int64_t battles = 0;            // candidates judged so far
    CandidateScore best;                 // the best candidate seen so far
    SlotArray<std::int32_t> bestCounts{}; // its counts
    int pass = 0;                        // 1..5
    std::int32_t passStep = 0;           // 10000 .. 1
    // A deep search's: its starts and those finished (0 for the classic search). Its reports
    // come a thousand times a second rather than after every candidate.
    int starts = 0;
    int startsDone = 0;
};

struct SearchSettings {
    std::int32_t step = 100;         // the last pass's step: 1, 10, 100, 1000 or 10000
    std::int32_t slotOneMinimum = 0; // slot 1 never goes below it
    TieBreaks ties;
    // Called after every candidate; returning false cancels the search.
    std::function<bool(const SearchProgress&)> onCandidate;
};

struct SearchOutcome {
    bool cancelled = false;
    SlotArray<std::int32_t> counts{}; // the best counts; meaningless when cancelled
    std::int64_t battles = 0;         // candidates judged, the closing one included
    CandidateScore finalScore;        // the closing judgement of the best counts
    std::int64_t total = 0;           // the sum of the counts before pruning
    SearchProgress last;              // where the search stood after its last judgement
};

// The final steps a search can end on, finest first.
inline constexpr std::array<std::int32_t, 5> kSearchSteps = {1, 10, 100, 1000, 10000};
inline constexpr std::int32_t kLargestSearchStep = kSearchSteps.back();
bool isSearchStep(std::int64_t step);
// A Config.ini start step may be any power of ten; one coarser than the search can end on is
// taken as the coarsest it can.
inline std::int64_t usableStartStep(std::int64_t configStep) {
    return configStep > kLargestSearchStep ? kLargestSearchStep : configStep;
}

// Judges with `judge` what the call of the search from `start` judges, in order, while
// `keepGoing` holds; for a judge that runs calls ahead.
void runCallFrom(const SubtreeStart& start, CandidateJudge& judge, const std::function<bool()>& keepGoing);

// Searches below `bounds` (slot 1 already raised to the minimum); the caller checks the step.
SearchOutcome searchCounts(const SlotArray<std::int32_t>& bounds, const SearchSettings& settings,
                           CandidateJudge& judge);
// The same search starting from `start` instead of the bounds: each count at most its bound,
// slot 1 at least the minimum where its bound is positive.
SearchOutcome searchCountsFrom(const SlotArray<std::int32_t>& bounds, const SlotArray<std::int32_t>& start,
                               const SearchSettings& settings, CandidateJudge& judge);

} // namespace torvik
