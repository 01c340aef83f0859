/*
 * Runs a search's likely next calls before the search reaches them, then replays their scores if
 * it asks for the same armies in the same order. beforeCall discards calls no longer likely, picks
 * one to replay and queues new ones; runQueued takes a queued call and writes down its armies and
 * scores; scoreFor hands these out, even while the run is still going. Each slot's atomic state
 * decides who may touch it, and nullopt means there is no score to replay.
 */
#include "optimiser/calls_ahead.h"

#include "optimiser/spin_pause.h"

#include <algorithm>
#include <chrono>

namespace torvik {
namespace {

// A slot goes from free to queued, running and finished, then back to free; a queued one may also
// be freed directly. Its start is written only while it is free, so other threads can read it in
// the later states.
constexpr int kFree = 0;
constexpr int kQueued = 1;
constexpr int kRunning = 2;
constexpr int kFinished = 3;

// The likely calls, the one being replayed, and those other threads are still giving up.
constexpr std::size_t kCallsKept = 9;
// How long the search's thread waits for the next written army before judging it itself: a
// thread the system has put aside may not go on for milliseconds.
constexpr std::chrono::microseconds kLongestWaitForArmy{50};

// Writes down each army judged and its score, for the search's thread to take.
class WritingJudge final : public CandidateJudge {
public:
    WritingJudge(CandidateJudge& inner, std::vector<SlotArray<std::int32_t>>& counts,
                 std::vector<CandidateScore>& scores, std::atomic<std::size_t>& written)
        : inner_(inner), counts_(counts), scores_(scores), written_(written) {}

    // Fills the next element in place and publishes the new count last, with release order: a
    // reader that sees a count of 3 can read elements 0 to 2 while element 3 is being filled.
    CandidateScore judge(const SlotArray<std::int32_t>& counts) override {
        const CandidateScore score = inner_.judge(counts);
        const std::size_t index = written_.load(std::memory_order_relaxed);
        counts_[index] = counts;
        scores_[index] = score;
        written_.store(index + 1, std::memory_order_release);
        return score;
    }

private:
    CandidateJudge& inner_;
    std::vector<SlotArray<std::int32_t>>& counts_;
    std::vector<CandidateScore>& scores_;
    std::atomic<std::size_t>& written_;
};

} // namespace

CallsAhead::CallsAhead(CandidateJudge& own, std::size_t threads)
    : own_(own), calls_(std::make_unique<Call[]>(kCallsKept + threads)), callCount_(kCallsKept + threads) {}

std::size_t CallsAhead::beforeCall(const SubtreeStart& start, const std::vector<SubtreeStart>& likelyNext) {
    for (std::size_t index = 0; index < callCount_; ++index) {
        const Call& call = calls_[index];
        if (call.state.load(std::memory_order_acquire) != kFree && !(call.start == start) &&
            std::find(likelyNext.begin(), likelyNext.end(), call.start) == likelyNext.end()) {
            drop(index);
        }
    }
    replayed_ = -1;
    nextArmy_ = 0;
    // A call nobody has begun is taken back, as there is nothing to replay; replayed_ stays -1 and
    // scoreFor answers nullopt.
    if (const int found = find(start); found >= 0) {
        Call& call = calls_[static_cast<std::size_t>(found)];
        int queued = kQueued;
        if (!call.state.compare_exchange_strong(queued, kFree, std::memory_order_acq_rel)) {
            // Another thread has run it or is running it.
            replayed_ = found;
        }
    }
    std::size_t added = 0;
    for (const SubtreeStart& next : likelyNext) {
        if (find(next) >= 0) {
            continue;
        }
        Call* freeCall = nullptr;
        for (std::size_t index = 0; index < callCount_ && freeCall == nullptr; ++index) {
            if (calls_[index].state.load(std::memory_order_acquire) == kFree) {
                freeCall = &calls_[index];
            }
        }
        if (freeCall == nullptr) {
            break;
        }
        if (freeCall->counts.empty()) {
            // Made room for once it is first used: a judge whose search runs no call ahead
            // (no helper has joined it yet) costs no more than a plain one.
            freeCall->counts.resize(kMostArmiesWritten);
            freeCall->scores.resize(kMostArmiesWritten);
        }
        freeCall->start = next;
        freeCall->written.store(0, std::memory_order_relaxed);
        freeCall->unwanted.store(false, std::memory_order_relaxed);
        // Growing numbers make soonestQueued pick calls in the order queued: leftovers from
        // earlier first, then likelyNext from its front.
        freeCall->due.store(queued_++, std::memory_order_relaxed);
        freeCall->state.store(kQueued, std::memory_order_release);
        ++added;
    }
    return added;
}

std::optional<CandidateScore> CallsAhead::scoreFor(const SlotArray<std::int32_t>& counts) {
    if (replayed_ < 0) {
        return std::nullopt;
    }
    Call& call = calls_[static_cast<std::size_t>(replayed_)];
    std::optional<std::chrono::steady_clock::time_point> giveUp;
    for (;;) {
        // The state is read before the count. The other way round, a run could write its last army
        // and finish between the two reads, and the replay would end with that army unread.
        const bool finished = call.state.load(std::memory_order_acquire) == kFinished;
        if (nextArmy_ < call.written.load(std::memory_order_acquire)) {
            break;
        }
        if (finished) {
            afterCall();
            return std::nullopt;
        }
        // The wait is spent running another queued call with the search's own judge. That may take
        // long, so the deadline starts afresh afterwards.
        if (runQueued(own_)) {
            giveUp.reset();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!giveUp) {
            giveUp = now + kLongestWaitForArmy;
        } else if (now > *giveUp) {
            afterCall();
            return std::nullopt;
        }
        spinPause();
    }
    // At the first army out of step the replay ends, and further requests get nullopt at once
    // because replayed_ is -1.
    if (call.counts[nextArmy_] != counts) {
        afterCall();
        return std::nullopt;
    }
    return call.scores[nextArmy_++];
}

void CallsAhead::afterCall() {
    if (replayed_ >= 0) {
        drop(static_cast<std::size_t>(replayed_));
        replayed_ = -1;
    }
}

// Does not wait: calls still running are only marked unwanted and may go on after this returns.
void CallsAhead::dropAll() {
    for (std::size_t index = 0; index < callCount_; ++index) {
        drop(index);
    }
    replayed_ = -1;
}

// Returns false also when another thread wins the exchange, even if more calls are queued.
bool CallsAhead::runQueued(CandidateJudge& judge) {
    const int index = soonestQueued();
    if (index < 0) {
        return false;
    }
    Call& call = calls_[static_cast<std::size_t>(index)];
    int queued = kQueued;
    if (!call.state.compare_exchange_strong(queued, kRunning, std::memory_order_acquire, std::memory_order_relaxed)) {
        return false;
    }
    runCall(call, judge);
    return true;
}

void CallsAhead::runCall(Call& call, CandidateJudge& judge) {
    WritingJudge writing(judge, call.counts, call.scores, call.written);
    try {
        // WritingJudge does not check its index, so the size test here is what keeps it within the
        // vectors.
        runCallFrom(call.start, writing, [&call] {
            return !call.unwanted.load(std::memory_order_relaxed) &&
                   call.written.load(std::memory_order_relaxed) < kMostArmiesWritten;
        });
    } catch (...) {
        // Left for the search's thread, which meets the same failure where it can report it.
        call.state.store(kFinished, std::memory_order_release);
        throw;
    }
    call.state.store(kFinished, std::memory_order_release);
}

int CallsAhead::find(const SubtreeStart& start) const {
    for (std::size_t index = 0; index < callCount_; ++index) {
        const int state = calls_[index].state.load(std::memory_order_acquire);
        if (state != kFree && calls_[index].start == start) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void CallsAhead::drop(std::size_t index) {
    Call& call = calls_[index];
    int state = call.state.load(std::memory_order_acquire);
    // If another thread takes the call between the load and the exchange, the failed exchange puts
    // the new state into `state`, and the branches below handle it. A running call that gives up
    // ends as finished, so a later drop frees the slot.
    if (state == kQueued && call.state.compare_exchange_strong(state, kFree, std::memory_order_acq_rel)) {
        return;
    }
    if (state == kFinished) {
        call.state.store(kFree, std::memory_order_relaxed);
    } else if (state == kRunning) {
        // Freed once the thread running it gives up.
        call.unwanted.store(true, std::memory_order_relaxed);
    }
}

int CallsAhead::soonestQueued() const {
    int soonest = -1;
    std::int64_t soonestDue = 0;
    for (std::size_t index = 0; index < callCount_; ++index) {
        if (calls_[index].state.load(std::memory_order_relaxed) == kQueued) {
            const std::int64_t due = calls_[index].due.load(std::memory_order_relaxed);
            if (soonest < 0 || due < soonestDue) {
                soonest = static_cast<int>(index);
                soonestDue = due;
            }
        }
    }
    return soonest;
}

} // namespace torvik
