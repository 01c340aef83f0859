// Calls of the search run ahead: the scores written by the thread that ran a call are handed
// back one by one, each only for exactly the army asked for, and calls nobody makes are dropped.

#include "optimiser/calls_ahead.h"

#include "count_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace torvik {
namespace {

using Counts = SlotArray<std::int32_t>;

// Scores each army by a fixed rule and counts what it was asked.
class CountingJudge final : public CandidateJudge {
  public:
    CandidateScore judge(const Counts& counts) override {
        ++asked;
        CandidateScore score;
        // A peak at 7 healers and 3 mages, so that the call moves both slots a few times.
        score.enemyLoss = 100 - (counts[5] - 7) * (counts[5] - 7) - (counts[7] - 3) * (counts[7] - 3);
        score.ownLoss = counts[5] + counts[7];
        return score;
    }
    int asked = 0;
};

SubtreeStart callFrom(std::int32_t healers, std::int32_t mages) {
    SubtreeStart start;
    start.round = 1;
    start.passStep = 1;
    start.passDivisor = 100;
    start.order = {6, 8};
    start.bounds[5] = 20;
    start.bounds[7] = 12;
    start.counts = start.bounds;
    start.counts[5] = healers;
    start.counts[7] = mages;
    return start;
}

struct Judged {
    std::vector<Counts> armies;
    std::vector<CandidateScore> scores;
};

// What the call from `start` judges when run on its own.
Judged judgedBy(const SubtreeStart& start) {
    class Keeping final : public CandidateJudge {
      public:
        CandidateScore judge(const Counts& counts) override {
            kept.armies.push_back(counts);
            kept.scores.push_back(inner.judge(counts));
            return kept.scores.back();
        }
        CountingJudge inner;
        Judged kept;
    } keeping;
    runCallFrom(start, keeping, [] { return true; });
    return keeping.kept;
}

TEST(CallsAhead, ACallAfterPruningKeepsTheSearchOrderWithThePrunedSlotInIt) {
    SubtreeStart start = callFrom(12, 9);
    // Slot 5 was pruned: its bound is 0, but it keeps its depth, so depth 2 is slot 8's.
    start.order = {6, 5, 8};
    start.depth = 2;
    const Judged judged = judgedBy(start);
    ASSERT_GT(judged.armies.size(), 1U);
    for (const Counts& army : judged.armies) {
        EXPECT_EQ(army[5], 12) << test::describe(army);
        EXPECT_EQ(army[4], 0) << test::describe(army);
    }
    EXPECT_NE(judged.armies[1][7], 9);
}

TEST(CallsAhead, HandsBackTheScoresOfACallRunAheadArmyByArmy) {
    const SubtreeStart later = callFrom(12, 9);
    const Judged expected = judgedBy(later);
    ASSERT_GT(expected.armies.size(), 4U);
    CountingJudge own;
    CountingJudge helper;
    CallsAhead calls(own, 2);
    EXPECT_TRUE(calls.beforeCall(callFrom(15, 2), {later}));
    EXPECT_FALSE(calls.replaying());
    calls.afterCall();
    ASSERT_TRUE(calls.runQueued(helper));
    EXPECT_FALSE(calls.runQueued(helper));
    EXPECT_EQ(helper.asked, static_cast<int>(expected.armies.size()));

    EXPECT_FALSE(calls.beforeCall(later, {}));
    EXPECT_TRUE(calls.replaying());
    for (std::size_t i = 0; i < expected.armies.size(); ++i) {
        const std::optional<CandidateScore> score = calls.scoreFor(expected.armies[i]);
        ASSERT_TRUE(score.has_value()) << "army " << i + 1 << " " << test::describe(expected.armies[i]);
        EXPECT_EQ(*score, expected.scores[i]);
    }
    EXPECT_EQ(own.asked, 0);
    // Past the last army written there is nothing to hand back.
    EXPECT_FALSE(calls.scoreFor(expected.armies.front()).has_value());
    EXPECT_FALSE(calls.replaying());
}

TEST(CallsAhead, AnArmyOtherThanTheNextWrittenOneGetsNoScoreAndEndsTheReplay) {
    const SubtreeStart later = callFrom(12, 9);
    const Judged expected = judgedBy(later);
    CountingJudge own;
    CountingJudge helper;
    CallsAhead calls(own, 2);
    calls.beforeCall(callFrom(15, 2), {later});
    calls.afterCall();
    ASSERT_TRUE(calls.runQueued(helper));
    calls.beforeCall(later, {});
    ASSERT_TRUE(calls.scoreFor(expected.armies[0]).has_value());
    // The second army asked out of turn.
    EXPECT_FALSE(calls.scoreFor(expected.armies[2]).has_value());
    EXPECT_FALSE(calls.replaying());
    EXPECT_FALSE(calls.scoreFor(expected.armies[1]).has_value());
}

TEST(CallsAhead, ACallStartingElsewhereIsNotReplayed) {
    const SubtreeStart later = callFrom(12, 9);
    CountingJudge own;
    CountingJudge helper;
    CallsAhead calls(own, 2);
    calls.beforeCall(callFrom(15, 2), {later});
    calls.afterCall();
    ASSERT_TRUE(calls.runQueued(helper));
    SubtreeStart otherPass = later;
    otherPass.round = 2;
    calls.beforeCall(otherPass, {});
    EXPECT_FALSE(calls.replaying());
    EXPECT_FALSE(calls.scoreFor(judgedBy(later).armies[0]).has_value());
}

TEST(CallsAhead, CallsNoLongerExpectedAreDroppedBeforeAnyoneRunsThem) {
    CountingJudge own;
    CountingJudge helper;
    CallsAhead calls(own, 2);
    calls.beforeCall(callFrom(15, 2), {callFrom(12, 9), callFrom(11, 9)});
    calls.afterCall();
    // Now only the second is expected.
    calls.beforeCall(callFrom(14, 2), {callFrom(11, 9)});
    calls.afterCall();
    ASSERT_TRUE(calls.runQueued(helper));
    EXPECT_FALSE(calls.runQueued(helper));
    EXPECT_EQ(helper.asked, static_cast<int>(judgedBy(callFrom(11, 9)).armies.size()));
}

TEST(CallsAhead, ACallNobodyTookYetIsLeftToTheSearchsThread) {
    const SubtreeStart later = callFrom(12, 9);
    CountingJudge own;
    CountingJudge helper;
    CallsAhead calls(own, 2);
    calls.beforeCall(callFrom(15, 2), {later});
    calls.afterCall();
    calls.beforeCall(later, {});
    EXPECT_FALSE(calls.replaying());
    EXPECT_FALSE(calls.runQueued(helper));
    EXPECT_EQ(helper.asked, 0);
}

} // namespace
} // namespace torvik
