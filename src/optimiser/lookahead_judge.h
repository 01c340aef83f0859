#pragma once
// Judging on several threads without changing the search. The search still asks for one army
// at a time, in its own order, and gets the same score it would get from a single judge; while
// the calling thread judges (or waits for) the army asked for, helper threads judge the armies
// the search says it will ask for next. A score is handed over only for exactly the army asked
// for, so a wrong guess costs time, never a different answer; scores nobody asks for are
// dropped.

#include "optimiser/count_search.h"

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
    // `own` judges on the calling thread, each of `helpers` on a thread of its own; all must give
    // the same score for the same army. The helper threads run until the judge is destroyed.
    LookaheadJudge(CandidateJudge& own, std::vector<std::unique_ptr<CandidateJudge>> helpers);
    ~LookaheadJudge() override;
    LookaheadJudge(const LookaheadJudge&) = delete;
    LookaheadJudge& operator=(const LookaheadJudge&) = delete;

    void beforeJudging(const SlotArray<std::int32_t>& counts, const UpcomingCandidates& upcoming) override;
    CandidateScore judge(const SlotArray<std::int32_t>& counts) override;

private:
    // One army handed to the helpers. Its counts are written by the search's thread only while
    // the entry is free; its score by whoever judges it, before the entry reads judged.
    struct alignas(64) Entry {
        SlotArray<std::int32_t> counts{};
        CandidateScore score;
    };
    // Each entry's state and when the search is expected to ask for it (counted in judgements
    // since the start; helpers take the soonest first), in one word. The words lie side by side,
    // so a helper looking for work reads a few cache lines, not one per entry.
    using Tag = std::uint64_t;

    void forecast(const UpcomingCandidates& upcoming);
    void setDue(int index, std::size_t place);
    int find(const SlotArray<std::int32_t>& counts) const;
    int takeFreeEntry();
    void release(int index);
    int state(int index) const;
    int lowestQueued() const;
    // Judges the queued entry at `index` if nobody has taken it yet.
    bool judgeEntry(int index, CandidateJudge& judge);
    void help(std::size_t helper);
    void wakeHelpers();

    CandidateJudge& own_;
    std::vector<std::unique_ptr<CandidateJudge>> helpers_;
    std::vector<Entry> entries_;
    std::unique_ptr<std::atomic<Tag>[]> tags_;
    // The search thread's own bookkeeping.
    std::vector<bool> inUse_;
    std::vector<std::int64_t> dueWritten_; // the due time each entry's tag holds
    std::int64_t asks_ = 0;                // judgements asked for so far
    std::vector<int> freeEntries_;
    std::vector<int> expected_; // entries of the current forecast, soonest first
    std::vector<int> nextExpected_;
    std::size_t expectedDepth_;
    int asked_ = -1;            // the entry of the army about to be judged, if it was expected
    std::vector<SlotArray<std::int32_t>> upcoming_;

    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> published_{0};
    std::atomic<int> sleepers_{0};
    std::mutex sleepMutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
};

} // namespace torvik
