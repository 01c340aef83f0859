#include "optimiser/count_search.h"

#include "optimiser/visited_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace torvik {
namespace {

constexpr int kSlotPriority[kSlotCount] = {6, 8, 5, 2, 3, 4, 1, 7};
constexpr std::int32_t kFirstPassStep = 100000; // divided by ten before the first pass
constexpr int kMaxPasses = 5;

// The move an active call of the search is judging its slot's value for.
enum class Move { Centre, Up, Down };

// One active call of `searchSlot`: what the look-ahead needs to know of it.
struct Frame {
    SlotArray<std::int32_t> bestCounts{};
    Move move = Move::Centre;
    int downMultiple = 0;         // of the current move, when it is downward
    bool lastTryImproved = false; // the try before the current one
};

// How far ahead a run of improving moves of one slot is listed.
constexpr std::size_t kMostImprovementsListed = 32;

// Calls run ahead on other threads judge this many armies on average: enough that handing one
// over costs little beside its battles, few enough that a wrong guess wastes little.
constexpr double kFewestArmiesPerCallAhead = 8;
constexpr double kMostArmiesPerCallAhead = 512;
// Calls of a depth seen before its size is trusted.
constexpr std::int64_t kCallsBeforeSizeKnown = 16;
// Calls forecast ahead of the one about to run.
constexpr std::size_t kMostCallsForecast = 6;

// How a try of a slot's value turned out against the call's best.
enum class Outcome { Better, Tie, Worse };

// A try the search would make next: the slot's value, the move it is, and the counts the call
// would hold as its best when making it.
struct NextTry {
    std::int64_t value = 0;
    Move move = Move::Up;
    int multiple = 0;
    SlotArray<std::int32_t> best{};
};

class Search final : public UpcomingCandidates {
public:
    Search(const SlotArray<std::int32_t>& bounds, const SlotArray<std::int32_t>& start, const SearchSettings& settings,
           CandidateJudge& judge)
        : settings_(settings), judge_(judge), candidate_(start), bounds_(bounds) {
        for (int slot : kSlotPriority) {
            if (bounds_[static_cast<std::size_t>(slot - 1)] > 0) {
                order_[static_cast<std::size_t>(orderSize_++)] = slot;
            }
        }
    }

    // For running single calls: the bounds and pass come with each call's start.
    Search(const SearchSettings& settings, CandidateJudge& judge) : settings_(settings), judge_(judge) {}

    void runCall(const SubtreeStart& start) {
        bounds_ = start.bounds;
        candidate_ = start.counts;
        order_ = start.order;
        orderSize_ = static_cast<int>(std::count_if(order_.begin(), order_.end(), [](int slot) { return slot > 0; }));
        passStep_ = start.passStep;
        passDivisor_ = start.passDivisor;
        round_ = start.round;
        if (start.depth < orderSize_) {
            searchSlot(start.depth);
        }
    }

    SearchOutcome run() {
        std::int32_t passStep = kFirstPassStep;
        for (pass_ = 1; pass_ <= kMaxPasses; ++pass_) {
            passDivisor_ = static_cast<std::uint8_t>(passDivisor_ * 10);
            passStep = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::nearbyint(passStep / 10.0)));
            passStep_ = passStep;
            ++round_;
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
            ++round_;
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
        outcome.battles = progress_.battles;
        outcome.last = progress_;
        return outcome;
    }

    // Each call is expected to go on as its last try went: a call that has just improved keeps
    // moving its slot the same way, one whose downward moves tie (it is past the first) keeps
    // stepping further down, any other returns after the moves it still has to try.
    void list(std::vector<SlotArray<std::int32_t>>& out, std::size_t most) const override {
        const std::size_t limit = out.size() + most;
        // Innermost first: its remaining moves come before those of the calls around it.
        for (int depth = activeFrames_ - 1; depth >= 0 && out.size() < limit; --depth) {
            const Frame& frame = frames_[static_cast<std::size_t>(depth)];
            // What the current try leaves in the candidate if nothing deeper improves.
            const SlotArray<std::int32_t>& tried =
                depth + 1 < activeFrames_ ? frames_[static_cast<std::size_t>(depth + 1)].bestCounts : candidate_;
            if (frame.move != Move::Centre && frame.lastTryImproved) {
                // The calls around this one are then too far ahead to list.
                listImproving(depth, tried, out, limit);
                return;
            }
            const std::size_t k = slotIndex(depth);
            SlotArray<std::int32_t> counts = frame.move == Move::Centre ? tried : frame.bestCounts;
            const std::int32_t centre = counts[k];
            const VisitedValues& visited = visited_[static_cast<std::size_t>(depth)];
            const auto tryLater = [&](std::optional<std::int64_t> value) {
                if (value && !visited.contains(*value)) {
                    counts[k] = static_cast<std::int32_t>(*value);
                    listUnimproved(depth + 1, counts, out, limit);
                    counts[k] = centre;
                }
            };
            if (frame.move == Move::Centre) {
                tryLater(upwardMove(depth, centre));
            }
            if (frame.move != Move::Down) {
                tryLater(downwardMove(depth, centre, 1));
            } else if (frame.downMultiple > 1) {
                for (int j = frame.downMultiple + 1; j != passDivisor_ && out.size() < limit; ++j) {
                    tryLater(downwardMove(depth, centre, j));
                }
            }
        }
    }

private:
    std::size_t slotIndex(int depth) const {
        return static_cast<std::size_t>(order_[static_cast<std::size_t>(depth)] - 1);
    }
    std::int64_t minimumAt(int depth) const {
        return order_[static_cast<std::size_t>(depth)] == 1 ? settings_.slotOneMinimum : 0;
    }
    // The value one step up from `count`, if the bound allows it.
    std::optional<std::int64_t> upwardMove(int depth, std::int64_t count) const {
        if (count + passStep_ <= bounds_[slotIndex(depth)]) {
            return count + passStep_;
        }
        return std::nullopt;
    }
    // The value `multiple` steps down from `count`, held at the minimum, if it lies below it.
    std::optional<std::int64_t> downwardMove(int depth, std::int64_t count, int multiple) const {
        const std::int64_t minimum = minimumAt(depth);
        if (count - multiple * passStep_ > minimum - passStep_) {
            return std::max(count - multiple * passStep_, minimum);
        }
        return std::nullopt;
    }

    // The armies the call at `depth` judges if its current try, ending in `tried`, and every
    // further move of its slot improve, and nothing deeper does.
    void listImproving(int depth, const SlotArray<std::int32_t>& tried, std::vector<SlotArray<std::int32_t>>& out,
                       std::size_t limit) const {
        const std::size_t k = slotIndex(depth);
        const VisitedValues& visited = visited_[static_cast<std::size_t>(depth)];
        std::array<std::int64_t, kMostImprovementsListed> listed{};
        std::size_t listedCount = 0;
        const auto fresh = [&](std::optional<std::int64_t> value) {
            return value && !visited.contains(*value) &&
                   std::find(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(listedCount), *value) ==
                       listed.begin() + static_cast<std::ptrdiff_t>(listedCount);
        };
        SlotArray<std::int32_t> counts = tried;
        while (out.size() < limit && listedCount < listed.size()) {
            std::optional<std::int64_t> next = upwardMove(depth, counts[k]);
            if (!fresh(next)) {
                next = downwardMove(depth, counts[k], 1);
                if (!fresh(next)) {
                    return;
                }
            }
            listed[listedCount++] = *next;
            counts[k] = static_cast<std::int32_t>(*next);
            listUnimproved(depth + 1, counts, out, limit);
        }
    }

    // The armies a fresh call at `depth` from `counts` judges when nothing improves, appended
    // until `out` holds `limit`.
    void listUnimproved(int depth, SlotArray<std::int32_t>& counts, std::vector<SlotArray<std::int32_t>>& out,
                        std::size_t limit) const {
        if (out.size() >= limit) {
            return;
        }
        if (depth == orderSize_) {
            out.push_back(counts);
            return;
        }
        listUnimproved(depth + 1, counts, out, limit);
        const std::size_t k = slotIndex(depth);
        const std::int32_t centre = counts[k];
        for (std::optional<std::int64_t> value : {upwardMove(depth, centre), downwardMove(depth, centre, 1)}) {
            if (value) {
                counts[k] = static_cast<std::int32_t>(*value);
                listUnimproved(depth + 1, counts, out, limit);
                counts[k] = centre;
            }
        }
    }

    CandidateScore evaluate() {
        judge_.beforeJudging(candidate_, *this);
        const CandidateScore score = judge_.judge(candidate_);
        ++progress_.battles;
        if (progress_.battles == 1 || isBetter(score, progress_.best, settings_.ties)) {
            progress_.best = score;
            progress_.bestCounts = candidate_;
        }
        if (settings_.onCandidate) {
            progress_.pass = pass_;
            progress_.passStep = passStep_;
            cancelled_ = cancelled_ || !settings_.onCandidate(progress_);
        }
        return score;
    }

    // Searches the slot at `depth` of the search order and every deeper slot; leaves the best
    // counts found in the candidate.
    CandidateScore searchSlot(int depth) {
        if (depth == orderSize_) {
            return evaluate();
        }
        const std::int64_t battlesBefore = progress_.battles;
        const std::size_t k = slotIndex(depth);
        std::int32_t& count = candidate_[k];
        VisitedValues& visited = visited_[static_cast<std::size_t>(depth)];
        visited.clear();
        Frame& frame = frames_[static_cast<std::size_t>(depth)];
        frame.bestCounts = candidate_;
        frame.move = Move::Centre;
        frame.lastTryImproved = false;
        activeFrames_ = depth + 1;

        CandidateScore best;
        CandidateScore last;
        bool improved = false;
        // Judges the candidate with the slot moved to `value`, unless that value was judged
        // already; keeps the move if it is better, else returns to the best counts.
        const auto tryValue = [&](std::optional<std::int64_t> value, Move move, int multiple) {
            if (!value || visited.contains(*value)) {
                return;
            }
            visited.add(*value);
            frame.move = move;
            frame.downMultiple = multiple;
            count = static_cast<std::int32_t>(*value);
            // Asked at every try: a judge may gain helpers while the search runs.
            const bool ahead = !inCallAhead_ && judge_.runsCallsAhead() && worthRunningAhead(depth + 1);
            if (ahead) {
                forecastCalls(depth, move, multiple, frame.bestCounts);
                inCallAhead_ = true;
                judge_.beforeCall(startAt(depth + 1, candidate_), likelyCalls_);
            }
            last = searchSlot(depth + 1);
            improved = isBetter(last, best, settings_.ties);
            if (ahead) {
                inCallAhead_ = false;
                judge_.afterCall();
                ++triesAhead_;
                betterTries_ += improved ? 1 : 0;
            }
            frame.lastTryImproved = improved;
            if (improved) {
                best = last;
                frame.bestCounts = candidate_;
            } else {
                candidate_ = frame.bestCounts;
            }
        };

        do {
            if (!visited.contains(count)) {
                visited.add(count);
                frame.move = Move::Centre;
                best = searchSlot(depth + 1);
                last = best;
                frame.bestCounts = candidate_;
            }
            if (cancelled_) {
                break;
            }
            improved = false;
            tryValue(upwardMove(depth, count), Move::Up, 0);
            for (int j = 1; !improved && !cancelled_; ++j) {
                tryValue(downwardMove(depth, count, j), Move::Down, j);
                if (isWorse(last, best, settings_.ties) || improved || j + 1 == passDivisor_ ||
                    !settings_.ties.smallerUpkeep) {
                    break;
                }
            }
        } while (improved && !cancelled_);
        activeFrames_ = depth;
        ++calls_[static_cast<std::size_t>(depth)];
        armiesInCalls_[static_cast<std::size_t>(depth)] += progress_.battles - battlesBefore;
        return best;
    }

    SubtreeStart startAt(int depth, const SlotArray<std::int32_t>& counts) const {
        return SubtreeStart{round_, depth, order_, passStep_, passDivisor_, settings_.ties, settings_.slotOneMinimum,
                            bounds_, counts};
    }

    // Calls at `depth` are run ahead when they are of a size worth handing over and the calls
    // one deeper are not.
    bool worthRunningAhead(int depth) const {
        const auto sized = [this](int at) {
            const auto index = static_cast<std::size_t>(at);
            if (at >= orderSize_ || calls_[index] < kCallsBeforeSizeKnown) {
                return false;
            }
            const double mean = static_cast<double>(armiesInCalls_[index]) / static_cast<double>(calls_[index]);
            return mean >= kFewestArmiesPerCallAhead && mean <= kMostArmiesPerCallAhead;
        };
        return sized(depth) && !sized(depth + 1);
    }

    // The try the call at `depth` makes after the try of `tried` turned out as `outcome`, if it
    // makes one: the loop of `searchSlot` followed without judging. A better try is taken to
    // leave the deeper slots as they were, which is what it nearly always does. `seen` holds
    // values taken as visited besides the call's own.
    std::optional<NextTry> nextTry(int depth, const NextTry& tried, Outcome outcome,
                                   std::span<const std::int64_t> seen) const {
        const VisitedValues& visited = visited_[static_cast<std::size_t>(depth)];
        const auto fresh = [&](std::optional<std::int64_t> value) {
            return value && !visited.contains(*value) && std::find(seen.begin(), seen.end(), *value) == seen.end();
        };
        const std::size_t k = slotIndex(depth);
        NextTry next;
        next.best = tried.best;
        int j = 1;
        bool worse = false;
        if (outcome == Outcome::Better) {
            next.best[k] = static_cast<std::int32_t>(tried.value);
            if (const auto up = upwardMove(depth, tried.value); fresh(up)) {
                next.value = *up;
                return next;
            }
        } else {
            worse = outcome == Outcome::Worse;
            if (tried.move == Move::Down) {
                if (worse || tried.multiple + 1 == passDivisor_ || !settings_.ties.smallerUpkeep) {
                    return std::nullopt;
                }
                j = tried.multiple + 1;
            }
        }
        const std::int64_t centre = next.best[k];
        for (;; ++j) {
            if (const auto down = downwardMove(depth, centre, j); fresh(down)) {
                next.value = *down;
                next.move = Move::Down;
                next.multiple = j;
                return next;
            }
            if (worse || j + 1 == passDivisor_ || !settings_.ties.smallerUpkeep) {
                return std::nullopt;
            }
        }
    }

    // Where the calls after the one about to run at `depth` + 1 are likely to start: the next
    // try of the call at `depth` whichever way the current try turns out, then the tries after
    // those, nearest first, until enough are listed.
    void forecastCalls(int depth, Move move, int multiple, const SlotArray<std::int32_t>& best) {
        likelyCalls_.clear();
        const std::size_t k = slotIndex(depth);
        // The way tries of this depth went most often goes first.
        const std::array<Outcome, 3> order =
            betterTries_ * 2 >= triesAhead_ ? std::array<Outcome, 3>{Outcome::Better, Outcome::Tie, Outcome::Worse}
                                            : std::array<Outcome, 3>{Outcome::Tie, Outcome::Better, Outcome::Worse};
        forecastTries_.clear();
        forecastTries_.push_back({NextTry{candidate_[k], move, multiple, best}, {}, 0});
        for (std::size_t index = 0; index < forecastTries_.size() && likelyCalls_.size() < kMostCallsForecast;
             ++index) {
            const ForecastTry tried = forecastTries_[index];
            for (Outcome outcome : order) {
                const auto next = nextTry(depth, tried.next, outcome, {tried.path.data(), tried.pathSize});
                if (next && addLikelyCall(depth, *next) && tried.pathSize < tried.path.size()) {
                    ForecastTry after{*next, tried.path, tried.pathSize + 1};
                    after.path[tried.pathSize] = next->value;
                    forecastTries_.push_back(after);
                }
            }
        }
    }

    // Lists the call of `next` unless listed already or the list is full; true when listed.
    bool addLikelyCall(int depth, const NextTry& next) {
        SlotArray<std::int32_t> counts = next.best;
        counts[slotIndex(depth)] = static_cast<std::int32_t>(next.value);
        const SubtreeStart start = startAt(depth + 1, counts);
        if (likelyCalls_.size() < kMostCallsForecast &&
            std::find(likelyCalls_.begin(), likelyCalls_.end(), start) == likelyCalls_.end()) {
            likelyCalls_.push_back(start);
            return true;
        }
        return false;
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
    std::array<Frame, kSlotCount> frames_{};
    int activeFrames_ = 0;
    std::int32_t passStep_ = kFirstPassStep;
    std::uint8_t passDivisor_ = 10; // kept in a byte, so it runs 100, 232, 16, 160, 64
    int pass_ = 0;
    SearchProgress progress_;
    bool cancelled_ = false;
    std::int64_t round_ = 0;
    // Calls finished at each depth and the armies they judged.
    std::array<std::int64_t, kSlotCount> calls_{};
    std::array<std::int64_t, kSlotCount> armiesInCalls_{};
    bool inCallAhead_ = false;
    std::int64_t triesAhead_ = 0;
    std::int64_t betterTries_ = 0;
    std::vector<SubtreeStart> likelyCalls_;
    // A try forecast, with the values tried on the way to it.
    struct ForecastTry {
        NextTry next;
        std::array<std::int64_t, kMostCallsForecast> path{};
        std::size_t pathSize = 0;
    };
    std::vector<ForecastTry> forecastTries_;
};

} // namespace

bool isSearchStep(std::int64_t step) {
    return std::find(kSearchSteps.begin(), kSearchSteps.end(), step) != kSearchSteps.end();
}

void runCallFrom(const SubtreeStart& start, CandidateJudge& judge, const std::function<bool()>& keepGoing) {
    SearchSettings settings;
    settings.ties = start.ties;
    settings.slotOneMinimum = start.slotOneMinimum;
    settings.onCandidate = [&keepGoing](const SearchProgress&) { return keepGoing(); };
    Search(settings, judge).runCall(start);
}

SearchOutcome searchCounts(const SlotArray<std::int32_t>& bounds, const SearchSettings& settings,
                           CandidateJudge& judge) {
    return Search(bounds, bounds, settings, judge).run();
}

SearchOutcome searchCountsFrom(const SlotArray<std::int32_t>& bounds, const SlotArray<std::int32_t>& start,
                               const SearchSettings& settings, CandidateJudge& judge) {
    return Search(bounds, start, settings, judge).run();
}

} // namespace torvik
