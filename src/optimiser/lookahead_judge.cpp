#include "optimiser/lookahead_judge.h"

#include "optimiser/spin_pause.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

namespace torvik {
namespace {

// A run's life: free → queued (by the search's thread) → judging (by the thread that takes
// it) → judged → free (by the search's thread). A queued run nobody took yet may also be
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

// Runs forecast per thread: enough that the search's thread finds a judged run after each of
// its own, few enough that a wrong guess wastes little.
constexpr std::size_t kRunsPerThread = 4;
// The forecast is listed anew once this share of it is left. A listing repeats the armies still
// known, on the search's thread, so it is not done after every run.
constexpr std::size_t kRelistWhenOneIn = 4;
constexpr std::size_t kUntrustedDepth = LookaheadJudge::kRunLength;
// Beyond this many threads a deeper forecast helps no one: the search's thread could not take
// the scores any faster, and every wrong guess would throw more away.
constexpr std::size_t kMostThreadsForecastFor = 8;
// A trusted forecast reaches this many armies per army it has held for, up to its full depth:
// a guess that fails soon costs a listing as short as the run of armies it got right.
constexpr std::size_t kDepthPerArmyHeld = 2;
// Armies judged without a forecast after guesses kept failing, at most: a forecast that starts
// to hold is then trusted that much later.
constexpr std::size_t kLongestQuiet = 63;
// An idle helper spins this many times, then gives its core away this many times, then sleeps
// until the forecast changes. The spinning covers the short gaps of a running search, the
// sleep the long ones (the window painting, the end). While the search's thread is kept
// waiting for a core, an idle helper sleeps at once: spinning would take the core it waits for.
constexpr int kIdleSpins = 2000;
constexpr int kIdleYields = 1000;
// A few runs' time.
constexpr std::chrono::microseconds kLongestWaitForHelper{20};
// How often the search thread's waiting is looked up: reading it takes a few microseconds.
constexpr std::chrono::milliseconds kCrowdLookEvery{1};

} // namespace

LookaheadJudge::LookaheadJudge(CandidateJudge& own, std::vector<std::unique_ptr<CandidateJudge>> helpers,
                               const ThreadStarter& start, std::size_t joinable)
    : own_(own), helpers_(std::move(helpers)),
      expectedDepth_(kRunLength *
                     (kRunsPerThread * std::min(helpers_.size() + joinable + 1, kMostThreadsForecastFor) + 1)),
      calls_(own, helpers_.size() + joinable + 1) {
    // Room for the forecast, for runs left to finish after a change of forecast, and for the
    // run being asked from.
    const std::size_t capacity = 2 * (expectedDepth_ / kRunLength) + helpers_.size() + joinable + 2;
    runs_ = std::vector<Run>(capacity);
    tags_ = std::make_unique<std::atomic<Tag>[]>(capacity);
    books_.assign(capacity, RunBook{});
    for (std::size_t run = capacity; run-- > 0;) {
        tags_[run].store(tagOf(kFree, 0));
        freeRuns_.push_back(static_cast<int>(run));
    }
    expected_.reserve(capacity);
    upcoming_.reserve(expectedDepth_);
    threads_.reserve(helpers_.size());
    for (std::size_t helper = 0; helper < helpers_.size(); ++helper) {
        try {
            threads_.push_back(start([this, helper] { help(*helpers_[helper]); }));
            helping_.fetch_add(1);
        } catch (const std::exception&) {
            // The system gives no more threads; those started share the work.
            break;
        }
    }
}

LookaheadJudge::~LookaheadJudge() {
    stop();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void LookaheadJudge::stop() {
    stopping_.store(true);
    calls_.dropAll();
    const std::lock_guard<std::mutex> lock(sleepMutex_);
    wake_.notify_all();
}

void LookaheadJudge::join(CandidateJudge& judge) {
    helping_.fetch_add(1);
    help(judge);
}

void LookaheadJudge::beforeCall(const SubtreeStart& start, const std::vector<SubtreeStart>& likelyNext) {
    if (const std::size_t queued = calls_.beforeCall(start, likelyNext); queued > 0) {
        published_.fetch_add(1);
        wakeHelpers(queued);
    }
}

void LookaheadJudge::afterCall() { calls_.afterCall(); }

void LookaheadJudge::beforeJudging(const SlotArray<std::int32_t>& counts, const UpcomingCandidates& upcoming) {
    askedRun_ = -1;
    if (calls_.replaying() || helping_.load(std::memory_order_relaxed) == 0) {
        return;
    }
    if (quietFor_ > 0) {
        if (--quietFor_ == 0) {
            forecast(upcoming);
        }
        return;
    }
    if (!expected_.empty()) {
        const int front = expected_.front();
        const Run& run = runs_[static_cast<std::size_t>(front)];
        if (nextItem_ < run.size && run.counts[nextItem_] == counts) {
            askedRun_ = front;
            askedItem_ = nextItem_++;
            if (nextItem_ == run.size) {
                expected_.erase(expected_.begin());
                nextItem_ = 0;
            }
            if (++streak_ == kTrustedStreak) {
                for (int later : expected_) {
                    if (later != front) {
                        publish(later);
                    }
                }
                published_.fetch_add(1);
                wakeHelpers(expected_.size());
            }
            forecast(upcoming);
            return;
        }
    }
    // A wrong guess: everything forecast after it is likely wrong too. Guesses that keep failing
    // before the helpers get them are checked less and less often, as listing them costs the
    // search's thread time for nothing.
    quietLength_ = streak_ >= kTrustedStreak ? 0 : std::min(2 * quietLength_ + 1, kLongestQuiet);
    quietFor_ = quietLength_;
    streak_ = 0;
    withdrawExpected();
    if (quietFor_ == 0) {
        forecast(upcoming);
    }
}

CandidateScore LookaheadJudge::judge(const SlotArray<std::int32_t>& counts) {
    if (calls_.replaying()) {
        if (const std::optional<CandidateScore> score = calls_.scoreFor(counts)) {
            return *score;
        }
    }
    const int run = askedRun_;
    askedRun_ = -1;
    if (run < 0) {
        return own_.judge(counts);
    }
    const CandidateScore score = judgeFromRun(run, askedItem_, counts);
    if (expected_.empty() || expected_.front() != run) {
        // Its last army, or no longer expected: done with it.
        if (books_[static_cast<std::size_t>(run)].ownRun || state(run) == kJudged) {
            release(run);
        }
    }
    return score;
}

CandidateScore LookaheadJudge::judgeFromRun(int run, std::size_t item, const SlotArray<std::int32_t>& counts) {
    RunBook& book = books_[static_cast<std::size_t>(run)];
    std::optional<std::chrono::steady_clock::time_point> giveUp;
    while (!book.ownRun) {
        const int now = state(run);
        if (now == kJudged) {
            return runs_[static_cast<std::size_t>(run)].scores[item];
        }
        if (now == kQueued) {
            // Nobody has taken it: this thread judges its armies as the search asks for them.
            book.ownRun = takeRun(run);
            continue;
        }
        // A helper is judging it: this thread judges the next queued run meanwhile, so that the
        // two take turns. A running helper is done soon; one the system has put aside may not
        // be for milliseconds, so after a while this thread judges the army itself.
        const int other = soonestQueued();
        if (other >= 0 && judgeRun(other, own_)) {
            continue;
        }
        const auto time = std::chrono::steady_clock::now();
        if (!giveUp) {
            giveUp = time + kLongestWaitForHelper;
        } else if (time > *giveUp) {
            break;
        }
        spinPause();
    }
    return own_.judge(counts);
}

void LookaheadJudge::forecast(const UpcomingCandidates& upcoming) {
    std::size_t known = 0;
    for (int run : expected_) {
        known += runs_[static_cast<std::size_t>(run)].size;
    }
    known -= nextItem_;
    // Until the helpers get any of it, the forecast only has to tell whether the guesses hold.
    const std::size_t depth =
        streak_ >= kTrustedStreak ? std::min(expectedDepth_, kDepthPerArmyHeld * streak_) : kUntrustedDepth;
    // A search that could list only so far ahead last time lists no further now: listing it
    // again would only repeat what is known.
    if (kRelistWhenOneIn * known >= std::min(depth, reach_)) {
        return;
    }
    upcoming_.clear();
    upcoming.list(upcoming_, depth);
    reach_ = upcoming_.size() < depth ? upcoming_.size() : kUnlimitedReach;
    if (known > 0) {
        // The runs still expected should hold the first `known` armies of the new forecast.
        const Run& first = runs_[static_cast<std::size_t>(expected_.front())];
        const Run& last = runs_[static_cast<std::size_t>(expected_.back())];
        if (upcoming_.size() < known || upcoming_.front() != first.counts[nextItem_] ||
            upcoming_[known - 1] != last.counts[last.size - 1]) {
            withdrawExpected();
            known = 0;
        }
    }
    std::size_t added = 0;
    for (std::size_t start = known; start < upcoming_.size(); start += kRunLength) {
        const int index = takeFreeRun();
        if (index < 0) {
            break;
        }
        Run& run = runs_[static_cast<std::size_t>(index)];
        run.size = std::min(kRunLength, upcoming_.size() - start);
        std::copy_n(upcoming_.begin() + static_cast<std::ptrdiff_t>(start), run.size, run.counts.begin());
        expected_.push_back(index);
        if (streak_ >= kTrustedStreak) {
            publish(index);
            ++added;
        }
    }
    if (added > 0) {
        published_.fetch_add(1);
        wakeHelpers(added);
    }
}

void LookaheadJudge::publish(int run) {
    books_[static_cast<std::size_t>(run)].ownRun = false;
    tags_[static_cast<std::size_t>(run)].store(tagOf(kQueued, runsPublished_++), std::memory_order_release);
}

void LookaheadJudge::withdrawExpected() {
    for (int run : expected_) {
        if (run == askedRun_) {
            continue; // released once its army is judged
        }
        std::atomic<Tag>& word = tags_[static_cast<std::size_t>(run)];
        Tag tag = word.load(std::memory_order_relaxed);
        if (books_[static_cast<std::size_t>(run)].ownRun ||
            (stateOf(tag) == kQueued && word.compare_exchange_strong(tag, tagOf(kFree, 0)))) {
            release(run);
        }
        // A run a helper is judging is reclaimed once it is judged.
    }
    expected_.clear();
    nextItem_ = 0;
    reach_ = kUnlimitedReach;
}

int LookaheadJudge::takeFreeRun() {
    if (freeRuns_.empty()) {
        // Runs this thread stopped waiting for are taken back once their helpers are done, all
        // at once: the forecast would otherwise be short of runs and listed anew at every army.
        for (std::size_t index = 0; index < runs_.size(); ++index) {
            const int run = static_cast<int>(index);
            if (books_[index].inUse && run != askedRun_ && state(run) == kJudged &&
                std::find(expected_.begin(), expected_.end(), run) == expected_.end()) {
                release(run);
            }
        }
        if (freeRuns_.empty()) {
            return -1;
        }
    }
    const int run = freeRuns_.back();
    freeRuns_.pop_back();
    // Kept for this thread until the forecast is trusted.
    books_[static_cast<std::size_t>(run)] = RunBook{true, true};
    return run;
}

void LookaheadJudge::release(int run) {
    tags_[static_cast<std::size_t>(run)].store(tagOf(kFree, 0), std::memory_order_relaxed);
    books_[static_cast<std::size_t>(run)] = RunBook{};
    freeRuns_.push_back(run);
}

int LookaheadJudge::state(int run) const {
    return stateOf(tags_[static_cast<std::size_t>(run)].load(std::memory_order_acquire));
}

int LookaheadJudge::soonestQueued() const {
    int soonest = -1;
    std::int64_t soonestDue = 0;
    for (std::size_t index = 0; index < runs_.size(); ++index) {
        const Tag tag = tags_[index].load(std::memory_order_relaxed);
        if (stateOf(tag) == kQueued && (soonest < 0 || dueOf(tag) < soonestDue)) {
            soonest = static_cast<int>(index);
            soonestDue = dueOf(tag);
        }
    }
    return soonest;
}

bool LookaheadJudge::takeRun(int run) {
    std::atomic<Tag>& word = tags_[static_cast<std::size_t>(run)];
    Tag tag = word.load(std::memory_order_relaxed);
    return stateOf(tag) == kQueued &&
           word.compare_exchange_strong(tag, tagOf(kJudging, dueOf(tag)), std::memory_order_acquire,
                                        std::memory_order_relaxed);
}

bool LookaheadJudge::judgeRun(int index, CandidateJudge& judge) {
    if (!takeRun(index)) {
        return false;
    }
    Run& run = runs_[static_cast<std::size_t>(index)];
    for (std::size_t item = 0; item < run.size; ++item) {
        run.scores[item] = judge.judge(run.counts[item]);
    }
    tags_[static_cast<std::size_t>(index)].store(tagOf(kJudged, 0), std::memory_order_release);
    return true;
}

void LookaheadJudge::help(CandidateJudge& judge) {
    int idle = 0;
    while (!stopping_.load(std::memory_order_acquire)) {
        const std::uint64_t seen = published_.load();
        try {
            if (calls_.runQueued(judge)) {
                idle = 0;
                continue;
            }
        } catch (...) {
            return;
        }
        const int index = soonestQueued();
        bool judged = false;
        try {
            judged = index >= 0 && judgeRun(index, judge);
        } catch (...) {
            // Left for the search's thread, which meets the same failure where it can report it.
            tags_[static_cast<std::size_t>(index)].store(tagOf(kQueued, 0), std::memory_order_release);
            return;
        }
        if (judged) {
            idle = 0;
            continue;
        }
        if (idle == 0 && searchWaitsForCores()) {
            idle = kIdleSpins + kIdleYields;
        }
        if (++idle < kIdleSpins) {
            // Nothing queued is new only after the next forecast: watch that one counter
            // rather than every run.
            while (published_.load(std::memory_order_relaxed) == seen && ++idle < kIdleSpins) {
                spinPause();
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

bool LookaheadJudge::searchWaitsForCores() {
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (now >= nextCrowdLook_.load(std::memory_order_relaxed)) {
        const std::unique_lock<std::mutex> lock(crowdMutex_, std::try_to_lock);
        if (lock.owns_lock()) {
            crowded_.store(searchThreadWaits_.waitedLately(), std::memory_order_relaxed);
            nextCrowdLook_.store(
                now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kCrowdLookEvery).count(),
                std::memory_order_relaxed);
        }
    }
    return crowded_.load(std::memory_order_relaxed);
}

void LookaheadJudge::wakeHelpers(std::size_t work) {
    const int sleeping = sleepers_.load();
    if (sleeping == 0) {
        return;
    }
    // Each new piece of work wants one thread; waking more would only have them race for it.
    const std::lock_guard<std::mutex> lock(sleepMutex_);
    if (work >= static_cast<std::size_t>(sleeping)) {
        wake_.notify_all();
    } else {
        for (std::size_t woken = 0; woken < work; ++woken) {
            wake_.notify_one();
        }
    }
}


} // namespace torvik
