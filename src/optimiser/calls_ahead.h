#pragma once
// Whole calls of the search run ahead on any thread. The search says where the call it is about
// to make starts and where the next ones are likely to start, whichever way its current try
// turns out; those calls are queued, and any thread may run one, writing down the armies it
// judges and their scores. A call that starts exactly where one was run ahead judges the same
// armies in the same order, so the search's thread then takes the written scores one by one,
// each only for exactly the army it asks for; calls nobody makes are dropped.

#include "optimiser/count_search.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace torvik {

class CallsAhead {
public:
    // `own` judges on the search's thread.
    CallsAhead(CandidateJudge& own, std::size_t threads);

    // On the search's thread. Drops the calls no longer expected, queues the likely ones and
    // readies the written scores of the call at `start`, if it was run ahead. Returns how many
    // calls were queued.
    std::size_t beforeCall(const SubtreeStart& start, const std::vector<SubtreeStart>& likelyNext);
    // The written score of the army the search asks for next, if the call it is in was run
    // ahead and that army is the next one written. While another thread is still at the call,
    // this thread runs the calls queued after it, so that the two take turns.
    std::optional<CandidateScore> scoreFor(const SlotArray<std::int32_t>& counts);
    bool replaying() const { return replayed_ >= 0; }
    void afterCall();
    // On the search's thread, once it asks for nothing more: the calls queued are dropped and
    // those running are given up.
    void dropAll();

    // On any thread: runs the soonest queued call with `judge`; false when none was queued.
    bool runQueued(CandidateJudge& judge);

    // Armies written down per call at most; a longer call's rest is judged as it is asked for.
    static constexpr std::size_t kMostArmiesWritten = 2048;

private:
    // A call's life: free → queued (by the search's thread) → running (by the thread that takes
    // it) → finished → free (by the search's thread). A queued call may be withdrawn straight
    // back to free.
    struct alignas(64) Call {
        SubtreeStart start; // written by the search's thread while the call is free
        std::vector<SlotArray<std::int32_t>> counts;
        std::vector<CandidateScore> scores;
        std::atomic<std::size_t> written{0};
        std::atomic<int> state{0};
        std::atomic<bool> unwanted{false};
        std::atomic<std::int64_t> due{0};
    };

    int find(const SubtreeStart& start) const;
    void drop(std::size_t index);
    int soonestQueued() const;
    void runCall(Call& call, CandidateJudge& judge);

    CandidateJudge& own_;
    std::unique_ptr<Call[]> calls_;
    std::size_t callCount_;
    std::int64_t queued_ = 0;
    int replayed_ = -1;
    std::size_t nextArmy_ = 0;
};

} // namespace torvik
