#include "optimiser/lookahead_judge.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace torvik {
namespace {

// An entry's life: free → queued (by the search's thread) → judging (by the thread that takes
// it) → judged → free (by the search's thread). A queued entry nobody took yet may also be
// withdrawn straight back to free.
constexpr int kFree = 0;
constexpr int kQueued = 1;
constexpr int kJudging = 2;
constexpr int kJudged = 3;

std::uint64_t tagOf(int state, std::int64_t due) {
    return (static_cast<std::uint64_t>(due) << 2) | static_cast<std::uint64_t>(state);
}
int stateOf(std::uint64_t tag) { return static_cast<int>(tag & 3); }
std::int64_t dueOf(std::uint64_t tag) { return static_cast<std::int64_t>(tag >> 2); }

// How many armies ahead each thread may be given: enough that a helper finishing one always
// finds the next, few enough that a wrong guess wastes little.
constexpr std::size_t kForecastPerThread = 4;
// An idle helper spins this many times, then gives its core away this many times, then sleeps
// until the forecast changes. A battle takes about a microsecond, so the spinning covers the
// short gaps of a running search and the sleep the long ones (the window painting, the end).
constexpr int kIdleSpins = 2000;
constexpr int kIdleYields = 1000;
// A few battles' time.
constexpr std::chrono::microseconds kLongestWaitForHelper{5};

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

LookaheadJudge::LookaheadJudge(CandidateJudge& own, std::vector<std::unique_ptr<CandidateJudge>> helpers)
    : own_(own), helpers_(std::move(helpers)), expectedDepth_(kForecastPerThread * (helpers_.size() + 1)) {
    // Room for the forecast, for the entries left to finish after a change of forecast, and
    // for the army being judged.
    const std::size_t capacity = 2 * expectedDepth_ + helpers_.size() + 1;
    entries_ = std::vector<Entry>(capacity);
    tags_ = std::make_unique<std::atomic<Tag>[]>(capacity);
    for (std::size_t index = 0; index < capacity; ++index) {
        tags_[index].store(tagOf(kFree, 0));
    }
    inUse_.assign(capacity, false);
    dueWritten_.assign(capacity, 0);
    for (std::size_t index = capacity; index-- > 0;) {
        freeEntries_.push_back(static_cast<int>(index));
    }
    expected_.reserve(expectedDepth_);
    nextExpected_.reserve(expectedDepth_);
    upcoming_.reserve(expectedDepth_);
    threads_.reserve(helpers_.size());
    for (std::size_t helper = 0; helper < helpers_.size(); ++helper) {
        threads_.emplace_back([this, helper] { help(helper); });
    }
}

LookaheadJudge::~LookaheadJudge() {
    stopping_.store(true);
    {
        const std::lock_guard<std::mutex> lock(sleepMutex_);
        wake_.notify_all();
    }
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void LookaheadJudge::beforeJudging(const SlotArray<std::int32_t>& counts, const UpcomingCandidates& upcoming) {
    ++asks_;
    asked_ = -1;
    if (!expected_.empty() && entries_[static_cast<std::size_t>(expected_.front())].counts == counts) {
        // The guess was right: the rest of the forecast still holds while it lasts.
        asked_ = expected_.front();
        expected_.erase(expected_.begin());
        if (2 * expected_.size() >= expectedDepth_) {
            return;
        }
    } else {
        asked_ = find(counts);
        const auto place = std::find(expected_.begin(), expected_.end(), asked_);
        if (place != expected_.end()) {
            expected_.erase(place);
        }
    }
    forecast(upcoming);
}

CandidateScore LookaheadJudge::judge(const SlotArray<std::int32_t>& counts) {
    const int index = asked_;
    asked_ = -1;
    if (index < 0) {
        return own_.judge(counts);
    }
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    std::optional<std::chrono::steady_clock::time_point> giveUp;
    while (stateOf(tags_[static_cast<std::size_t>(index)].load(std::memory_order_acquire)) != kJudged &&
           !judgeEntry(index, own_)) {
        // A helper is judging it: this thread judges the next queued army meanwhile, so that
        // the two take turns. A running helper is done within a battle; one the system has put
        // aside may not be for milliseconds, so after a while this thread judges the army
        // itself and the helper's score is left unused.
        const int other = lowestQueued();
        if (other >= 0 && judgeEntry(other, own_)) {
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!giveUp) {
            giveUp = now + kLongestWaitForHelper;
        } else if (now > *giveUp) {
            return own_.judge(counts);
        }
        relax();
    }
    const CandidateScore score = entry.score;
    release(index);
    return score;
}

void LookaheadJudge::forecast(const UpcomingCandidates& upcoming) {
    upcoming_.clear();
    upcoming.list(upcoming_, expectedDepth_);
    nextExpected_.clear();
    for (std::size_t place = 0; place < upcoming_.size(); ++place) {
        const SlotArray<std::int32_t>& counts = upcoming_[place];
        // A forecast usually keeps the order of the last one.
        int index = place < expected_.size() &&
                            entries_[static_cast<std::size_t>(expected_[place])].counts == counts
                        ? expected_[place]
                        : find(counts);
        if (index >= 0 && (index == asked_ || std::find(nextExpected_.begin(), nextExpected_.end(), index) !=
                                                      nextExpected_.end())) {
            continue;
        }
        if (index < 0) {
            index = takeFreeEntry();
            if (index < 0) {
                break;
            }
            entries_[static_cast<std::size_t>(index)].counts = counts;
            const std::int64_t due = asks_ + static_cast<std::int64_t>(place);
            dueWritten_[static_cast<std::size_t>(index)] = due;
            tags_[static_cast<std::size_t>(index)].store(tagOf(kQueued, due), std::memory_order_release);
        } else {
            setDue(index, place);
        }
        nextExpected_.push_back(index);
    }
    for (int index : expected_) {
        if (std::find(nextExpected_.begin(), nextExpected_.end(), index) == nextExpected_.end()) {
            // No longer expected: withdrawn if still queued; otherwise its score is kept until
            // the room is needed, in case the search asks for it after all.
            Tag tag = tags_[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
            if (stateOf(tag) == kQueued &&
                tags_[static_cast<std::size_t>(index)].compare_exchange_strong(tag, tagOf(kFree, 0))) {
                inUse_[static_cast<std::size_t>(index)] = false;
                freeEntries_.push_back(index);
            }
        }
    }
    expected_.swap(nextExpected_);
    published_.fetch_add(1);
    wakeHelpers();
}

void LookaheadJudge::setDue(int index, std::size_t place) {
    // A forecast that still holds gives an entry the same due time: its tag is left alone.
    const std::int64_t due = asks_ + static_cast<std::int64_t>(place);
    if (dueWritten_[static_cast<std::size_t>(index)] == due) {
        return;
    }
    dueWritten_[static_cast<std::size_t>(index)] = due;
    // Only a queued entry's due time matters; one a thread has taken keeps its tag.
    std::atomic<Tag>& word = tags_[static_cast<std::size_t>(index)];
    Tag tag = word.load(std::memory_order_relaxed);
    while (stateOf(tag) == kQueued && !word.compare_exchange_weak(tag, tagOf(kQueued, due))) {
    }
}

int LookaheadJudge::find(const SlotArray<std::int32_t>& counts) const {
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (inUse_[index] && entries_[index].counts == counts) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int LookaheadJudge::takeFreeEntry() {
    if (freeEntries_.empty()) {
        // Reuse the room of a score nobody expects any more.
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            const int candidate = static_cast<int>(index);
            if (inUse_[index] && candidate != asked_ &&
                state(candidate) == kJudged &&
                std::find(expected_.begin(), expected_.end(), candidate) == expected_.end() &&
                std::find(nextExpected_.begin(), nextExpected_.end(), candidate) == nextExpected_.end()) {
                release(candidate);
                break;
            }
        }
        if (freeEntries_.empty()) {
            return -1;
        }
    }
    const int index = freeEntries_.back();
    freeEntries_.pop_back();
    inUse_[static_cast<std::size_t>(index)] = true;
    return index;
}

int LookaheadJudge::state(int index) const {
    return stateOf(tags_[static_cast<std::size_t>(index)].load(std::memory_order_acquire));
}

void LookaheadJudge::release(int index) {
    tags_[static_cast<std::size_t>(index)].store(tagOf(kFree, 0), std::memory_order_relaxed);
    inUse_[static_cast<std::size_t>(index)] = false;
    freeEntries_.push_back(index);
}

int LookaheadJudge::lowestQueued() const {
    int soonest = -1;
    std::int64_t soonestDue = 0;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const Tag tag = tags_[index].load(std::memory_order_relaxed);
        if (stateOf(tag) == kQueued) {
            const std::int64_t due = dueOf(tag);
            if (soonest < 0 || due < soonestDue) {
                soonest = static_cast<int>(index);
                soonestDue = due;
            }
        }
    }
    return soonest;
}

bool LookaheadJudge::judgeEntry(int index, CandidateJudge& judge) {
    std::atomic<Tag>& word = tags_[static_cast<std::size_t>(index)];
    Tag tag = word.load(std::memory_order_relaxed);
    if (stateOf(tag) != kQueued ||
        !word.compare_exchange_strong(tag, tagOf(kJudging, dueOf(tag)), std::memory_order_acquire,
                                      std::memory_order_relaxed)) {
        return false;
    }
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.score = judge.judge(entry.counts);
    word.store(tagOf(kJudged, dueOf(tag)), std::memory_order_release);
    return true;
}

void LookaheadJudge::help(std::size_t helper) {
    CandidateJudge& judge = *helpers_[helper];
    int idle = 0;
    while (!stopping_.load(std::memory_order_acquire)) {
        const std::uint64_t seen = published_.load();
        const int index = lowestQueued();
        bool judged = false;
        try {
            judged = index >= 0 && judgeEntry(index, judge);
        } catch (...) {
            // Left for the search's thread, which meets the same failure where it can report it.
            tags_[static_cast<std::size_t>(index)].store(tagOf(kQueued, 0), std::memory_order_release);
            return;
        }
        if (judged) {
            idle = 0;
        } else if (++idle < kIdleSpins) {
            // Nothing queued is new only after the next forecast: watch that one counter
            // rather than every entry.
            while (published_.load(std::memory_order_relaxed) == seen && ++idle < kIdleSpins) {
                relax();
            }
        } else if (idle < kIdleSpins + kIdleYields) {
            std::this_thread::yield();
        } else {
            std::unique_lock<std::mutex> lock(sleepMutex_);
            sleepers_.fetch_add(1);
            wake_.wait(lock, [&] { return stopping_.load() || published_.load() != seen; });
            sleepers_.fetch_sub(1);
            idle = 0;
        }
    }
}

void LookaheadJudge::wakeHelpers() {
    if (sleepers_.load() > 0) {
        const std::lock_guard<std::mutex> lock(sleepMutex_);
        wake_.notify_all();
    }
}

} // namespace torvik
