#pragma once
// Judging on several threads without changing the search. The search still asks for one army
// at a time, in its own order, and gets the same score it would get from a single judge; while
// the calling thread judges the armies it asks for, helper threads judge the armies the search
// says it will ask for next. A score is handed over only for exactly the army asked for, so a
// wrong guess costs time, never a different answer; scores nobody asks for are dropped.
//
// A battle takes about a microsecond, about as long as handing one army to another core and
// its score back, so the armies are handed over in runs of several. Where the search changes
// direction too often for such runs to hold, the helpers run whole calls of the search ahead
// instead (calls_ahead.h), and run those first.
//
// Besides its own helper threads, threads that have nothing else to do may join as helpers
// while the search runs (a deep search's threads whose starts are all taken); a judge with no
// helper at all works on the calling thread only and forecasts nothing.

#include "optimiser/calls_ahead.h"
#include "optimiser/core_wait_watch.h"
#include "optimiser/count_search.h"
#include "optimiser/thread_starter.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvik {

class LookaheadJudge final : public CandidateJudge {
public:
    // `own` judges on the calling thread, each of `helpers` on a thread of its own started with
    // `start`; all must give the same score for the same army. Helpers whose thread cannot be
    // started are left out. The helper threads run until the judge is destroyed. Up to
    // `joinable` more threads may join later.
    LookaheadJudge(CandidateJudge& own, std::vector<std::unique_ptr<CandidateJudge>> helpers,
                   const ThreadStarter& start = startThread, std::size_t joinable = 0);
    ~LookaheadJudge() override;
    LookaheadJudge(const LookaheadJudge&) = delete;
    LookaheadJudge& operator=(const LookaheadJudge&) = delete;

    void beforeJudging(const SlotArray<std::int32_t>& counts, const UpcomingCandidates& upcoming) override;
    CandidateScore judge(const SlotArray<std::int32_t>& counts) override;
    bool runsCallsAhead() const override { return helping_.load(std::memory_order_relaxed) > 0; }
    // The helper threads that were started.
    std::size_t helperThreads() const { return threads_.size(); }
    // On a thread of the caller's: helps with `judge` (which scores as the others do) until
    // `stop`. At most `joinable` threads join; the caller keeps count and makes sure each has
    // returned before the judge is destroyed.
    void join(CandidateJudge& judge);
    // Tells every helper to return; the search asks for nothing more.
    void stop();
    void beforeCall(const SubtreeStart& start, const std::vector<SubtreeStart>& likelyNext) override;
    void afterCall() override;

    static constexpr std::size_t kRunLength = 8;
    // Guesses that held this many armies in a row are handed to the helpers; until then the
    // search's thread judges the forecast armies itself, as a guess that just failed often fails
    // again soon and work handed out for it would be thrown away.
    static constexpr std::size_t kTrustedStreak = 16;

private:
    // A run of armies the search is expected to ask for one after the other. The counts are
    // written by the search's thread only while the run is free; the scores by the thread that
    // took the run, before its tag reads judged.
    struct alignas(64) Run {
        std::array<SlotArray<std::int32_t>, kRunLength> counts{};
        std::array<CandidateScore, kRunLength> scores{};
        std::size_t size = 0;
    };
    // Each run's state and when the search is expected to reach it, in one word; the words lie
    // side by side, so a helper looking for work reads a cache line or two.
    using Tag = std::uint64_t;

    // What only the search's thread knows of a run.
    struct RunBook {
        bool inUse = false;
        bool ownRun = false; // kept or taken by the search's thread: it judges the armies as asked
    };

    void forecast(const UpcomingCandidates& upcoming);
    void publish(int run);
    void withdrawExpected();
    int takeFreeRun();
    void release(int run);
    int state(int run) const;
    int soonestQueued() const;
    bool takeRun(int run);
    // Takes the queued run at `run` if nobody has, and judges all its armies with `judge`.
    bool judgeRun(int run, CandidateJudge& judge);
    CandidateScore judgeFromRun(int run, std::size_t item, const SlotArray<std::int32_t>& counts);
    void help(CandidateJudge& judge);
    // Wakes sleeping helpers for `work` new runs or calls.
    void wakeHelpers(std::size_t work);
    // Whether the search's thread has lately waited for a core; looked up by one idle helper
    // at a time, every millisecond or so.
    bool searchWaitsForCores();

    CandidateJudge& own_;
    std::vector<std::unique_ptr<CandidateJudge>> helpers_;
    std::vector<Run> runs_;
    std::unique_ptr<std::atomic<Tag>[]> tags_;
    // The search thread's own bookkeeping.
    std::vector<RunBook> books_;
    std::vector<int> freeRuns_;
    std::vector<int> expected_;  // runs of the current forecast, soonest first
    std::size_t expectedDepth_;  // armies to keep forecast
    std::size_t nextItem_ = 0;   // the army of the first expected run the search asks for next
    // How far the search could list ahead when it last listed fewer armies than asked for.
    static constexpr std::size_t kUnlimitedReach = static_cast<std::size_t>(-1);
    std::size_t reach_ = kUnlimitedReach;
    int askedRun_ = -1;          // where the army about to be judged was found, if anywhere
    std::size_t askedItem_ = 0;
    std::int64_t runsPublished_ = 0;
    std::size_t streak_ = 0;     // armies found as forecast since the last wrong guess
    std::size_t quietLength_ = 0; // armies left without a forecast after the last wrong guess,
    std::size_t quietFor_ = 0;    // and how many of them are still to come
    std::vector<SlotArray<std::int32_t>> upcoming_;
    CallsAhead calls_;

    std::atomic<bool> stopping_{false};
    std::atomic<int> helping_{0}; // helper threads started and joined
    std::atomic<std::uint64_t> published_{0};
    std::atomic<int> sleepers_{0};
    CoreWaitWatch searchThreadWaits_; // made on the search's thread
    std::mutex crowdMutex_;
    std::atomic<bool> crowded_{false};
    std::atomic<std::int64_t> nextCrowdLook_{0};
    std::mutex sleepMutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
};

} // namespace torvik
