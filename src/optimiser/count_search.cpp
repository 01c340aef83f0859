#include "optimiser/count_search.h"

#include "optimiser/visited_values.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvik {
namespace {

constexpr int kSlotPriority[kSlotCount] = {6, 8, 5, 2, 3, 4, 1, 7};
constexpr std::int32_t kFirstPassStep = 100000; // divided by ten before the first pass
constexpr int kMaxPasses = 5;

class Search {
public:
    Search(const SlotArray<std::int32_t>& bounds, const SearchSettings& settings, CandidateJudge& judge)
        : settings_(settings), judge_(judge), candidate_(bounds), bounds_(bounds) {
        for (int slot : kSlotPriority) {
            if (bounds_[static_cast<std::size_t>(slot - 1)] > 0) {
                order_[static_cast<std::size_t>(orderSize_++)] = slot;
            }
        }
    }

    SearchOutcome run() {
        std::int32_t passStep = kFirstPassStep;
        for (pass_ = 1; pass_ <= kMaxPasses; ++pass_) {
            passDivisor_ = static_cast<std::uint8_t>(passDivisor_ * 10);
            passStep = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::nearbyint(passStep / 10.0)));
            passStep_ = passStep;
            searchSlot(0);
            if (cancelled_) {
                break;
            }
            evaluate();
            if (cancelled_ || passStep == settings_.step) {
                break;
            }
        }
        pass_ = std::min(pass_, kMaxPasses);
        SearchOutcome outcome;
        for (std::int32_t count : candidate_) {
            outcome.total += count;
        }
        if (!cancelled_ && outcome.total != 0) {
            prune(outcome.total);
            searchSlot(0);
            if (!cancelled_) {
                evaluate();
            }
        }
        if (!cancelled_) {
            outcome.finalScore = evaluate();
        }
        outcome.cancelled = cancelled_;
        outcome.counts = candidate_;
        outcome.battles = battles_;
        return outcome;
    }

private:
    CandidateScore evaluate() {
        const CandidateScore score = judge_.judge(candidate_);
        ++battles_;
        if (battles_ == 1 || isBetter(score, bestSeen_, settings_.ties)) {
            bestSeen_ = score;
        }
        if (settings_.onCandidate) {
            SearchProgress progress;
            progress.battles = battles_;
            progress.best = bestSeen_;
            progress.pass = pass_;
            progress.passStep = passStep_;
            cancelled_ = cancelled_ || !settings_.onCandidate(progress);
        }
        return score;
    }

    // Searches the slot at `depth` of the search order and every deeper slot; leaves the best
    // counts found in the candidate.
    CandidateScore searchSlot(int depth) {
        if (depth == orderSize_) {
            return evaluate();
        }
        const int slot = order_[static_cast<std::size_t>(depth)];
        const std::int64_t step = passStep_;
        const std::int64_t bound = bounds_[static_cast<std::size_t>(slot - 1)];
        const std::int64_t minimum = slot == 1 ? settings_.slotOneMinimum : 0;
        std::int32_t& count = candidate_[static_cast<std::size_t>(slot - 1)];
        VisitedValues& visited = visited_[static_cast<std::size_t>(depth)];
        visited.clear();

        CandidateScore best;
        CandidateScore last;
        SlotArray<std::int32_t> bestCounts = candidate_;
        bool improved = false;
        // Judges the candidate with the slot moved to `value`, unless that value was judged
        // already; keeps the move if it is better, else returns to the best counts.
        const auto tryValue = [&](std::int64_t value) {
            if (visited.contains(value)) {
                return;
            }
            visited.add(value);
            count = static_cast<std::int32_t>(value);
            last = searchSlot(depth + 1);
            if (isBetter(last, best, settings_.ties)) {
                best = last;
                bestCounts = candidate_;
                improved = true;
            } else {
                candidate_ = bestCounts;
            }
        };

        do {
            if (!visited.contains(count)) {
                visited.add(count);
                best = searchSlot(depth + 1);
                last = best;
                bestCounts = candidate_;
            }
            if (cancelled_) {
                return best;
            }
            improved = false;
            if (count + step <= bound) {
                tryValue(count + step);
            }
            for (int j = 1; !improved && !cancelled_; ++j) {
                if (count - j * step > minimum - step) {
                    tryValue(std::max(count - j * step, minimum));
                }
                if (isWorse(last, best, settings_.ties) || improved || j + 1 == passDivisor_ ||
                    !settings_.ties.smallerUpkeep) {
                    break;
                }
            }
        } while (improved && !cancelled_);
        return best;
    }

    // Drops the slots that hold a sliver of the army, healers and mages excepted.
    void prune(std::int64_t total) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const auto k = static_cast<std::size_t>(slot - 1);
            if (slot != 6 && slot != 8 && candidate_[k] <= passStep_ &&
                static_cast<double>(candidate_[k]) / static_cast<double>(total) < 0.01) {
                candidate_[k] = 0;
                bounds_[k] = 0;
            }
        }
    }

    const SearchSettings& settings_;
    CandidateJudge& judge_;
    SlotArray<std::int32_t> candidate_;
    SlotArray<std::int32_t> bounds_;
    std::array<int, kSlotCount> order_{};
    int orderSize_ = 0;
    std::array<VisitedValues, kSlotCount> visited_;
    std::int32_t passStep_ = kFirstPassStep;
    std::uint8_t passDivisor_ = 10; // kept in a byte, so it runs 100, 232, 16, 160, 64
    int pass_ = 0;
    std::int64_t battles_ = 0;
    CandidateScore bestSeen_;
    bool cancelled_ = false;
};

} // namespace

bool isSearchStep(std::int64_t step) {
    return std::find(kSearchSteps.begin(), kSearchSteps.end(), step) != kSearchSteps.end();
}

SearchOutcome searchCounts(const SlotArray<std::int32_t>& bounds, const SearchSettings& settings,
                           CandidateJudge& judge) {
    return Search(bounds, settings, judge).run();
}

} // namespace torvik
