/*
 * Checks how two candidate scores are ranked under the four states of the two tie-break boxes. A
 * larger enemy loss decides first; on a tie a smaller own loss wins if its box is checked, then a
 * smaller upkeep if its box is checked, and cost plays no part. Each case gives two scores and the
 * answers expected per box state, and one parameterised test asks isBetter and isWorse in both
 * directions. Some cases use figures beyond 32 bits, to show that no comparison cuts them short.
 */
#include "optimiser/candidate_score.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace torvik {
namespace {

// All four figures have the same type, so the compiler will not notice two of them swapped: the
// order is enemy loss, own loss, upkeep, cost. Cost may be left out, as just one case needs it.
CandidateScore scoreOf(std::int64_t enemyLoss, std::int64_t ownLoss, std::int64_t ownUpkeep,
                       std::int64_t ownCost = 0) {
    CandidateScore score;
    score.enemyLoss = enemyLoss;
    score.ownLoss = ownLoss;
    score.ownUpkeep = ownUpkeep;
    score.ownCost = ownCost;
    return score;
}

// The four states of the two check boxes, in this order.
constexpr std::array<TieBreaks, 4> kBoxes = {TieBreaks{false, false}, TieBreaks{true, false},
                                             TieBreaks{false, true}, TieBreaks{true, true}};
// Kept in the same order as kBoxes, because the test uses one index for both when it names the
// state that failed.
constexpr std::array<const char*, 4> kBoxNames = {"no boxes", "\"мин $ потерь\" only",
                                                  "\"мин жалование войск\" only", "both boxes"};

// `score` is the candidate and `best` the one it is held against. Where `better` and `worse` are
// both false for a state of the boxes, the two scores tie; both true would contradict each other.
struct ComparisonCase {
    std::string name;
    CandidateScore score;
    CandidateScore best;
    // Per state of the boxes, in kBoxes order.
    std::array<bool, 4> better;
    std::array<bool, 4> worse;
};

// Shared answers, read by position in kBoxes. The own loss box is checked at positions 1 and 3 and
// the upkeep box at 2 and 3, so kOwnLossBox and kUpkeepBox are true just there.
constexpr std::array<bool, 4> kNever = {false, false, false, false};
constexpr std::array<bool, 4> kAlways = {true, true, true, true};
constexpr std::array<bool, 4> kOwnLossBox = {false, true, false, true};
constexpr std::array<bool, 4> kBothBoxes = {false, false, false, true};
constexpr std::array<bool, 4> kUpkeepBox = {false, false, true, true};
// For cases where own loss and upkeep pull in opposite directions: with both boxes checked own
// loss has already decided, so upkeep has its say only at position 2.
constexpr std::array<bool, 4> kUpkeepBoxAlone = {false, false, true, false};

// The first value too large for a signed 32-bit number. Wrapped, it would turn into -2147483648
// and rank below 2147483647 instead of above it.
constexpr std::int64_t kTwoTo31 = 2147483648LL;
// Its low 32 bits are all zero, so adding it to a figure changes only the upper half. Cut to 32
// bits, kTwoTo32 + 1 would be 1 and lose to 2, and two figures differing by it would look equal.
constexpr std::int64_t kTwoTo32 = 4294967296LL;

class CandidateComparison : public testing::TestWithParam<ComparisonCase> {};

TEST_P(CandidateComparison, FollowsTheCheckBoxes) {
    const ComparisonCase& c = GetParam();
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        // A failed expectation does not stop the loop, so the trace is what tells which state of
        // the boxes it came from.
        SCOPED_TRACE(kBoxNames[i]);
        EXPECT_EQ(isBetter(c.score, c.best, kBoxes[i]), c.better[i]);
        EXPECT_EQ(isWorse(c.score, c.best, kBoxes[i]), c.worse[i]);
        // Worse is better seen from the other side.
        EXPECT_EQ(isWorse(c.best, c.score, kBoxes[i]), c.better[i]);
        // Asking with the scores swapped must give the mirrored answer, so a function that favours
        // its first argument on a tie fails the EqualScoresAreNeither case.
        EXPECT_EQ(isBetter(c.best, c.score, kBoxes[i]), c.worse[i]);
    }
}

// An example of the order of the rules: own loss 5 with upkeep 9 against own loss 6 with upkeep 4,
// at equal enemy loss. With no boxes they tie; with the own loss box, alone or with the other, 5
// beats 6; with the upkeep box alone, 9 loses to 4. The case's name becomes the test's name, so a
// new one must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    CandidateScore, CandidateComparison,
    testing::Values(ComparisonCase{"LargerEnemyLossWinsWhateverTheRest", scoreOf(101, 900, 900),
                                   scoreOf(100, 0, 0), kAlways, kNever},
                    ComparisonCase{"SmallerEnemyLossLosesWhateverTheRest", scoreOf(99, 0, 0),
                                   scoreOf(100, 900, 900), kNever, kAlways},
                    ComparisonCase{"SmallerOwnLossCountsOnlyWithItsBox", scoreOf(100, 5, 0),
                                   scoreOf(100, 6, 0), kOwnLossBox, kNever},
                    ComparisonCase{"LargerOwnLossCountsOnlyWithItsBox", scoreOf(100, 7, 0),
                                   scoreOf(100, 6, 0), kNever, kOwnLossBox},
                    ComparisonCase{"SmallerUpkeepCountsWithItsBox", scoreOf(100, 6, 3),
                                   scoreOf(100, 6, 4), kUpkeepBox, kNever},
                    ComparisonCase{"LargerUpkeepCountsWithItsBox", scoreOf(100, 6, 5),
                                   scoreOf(100, 6, 4), kNever, kUpkeepBox},
                    // Own loss is looked at before upkeep when both boxes are checked.
                    ComparisonCase{"SmallerOwnLossOutranksLargerUpkeep",
                                   scoreOf(100, 5, 9),
                                   scoreOf(100, 6, 4),
                                   {false, true, false, true},
                                   kUpkeepBoxAlone},
                    ComparisonCase{"LargerOwnLossOutranksSmallerUpkeep",
                                   scoreOf(100, 7, 1),
                                   scoreOf(100, 6, 4),
                                   kUpkeepBoxAlone,
                                   {false, true, false, true}},
                    ComparisonCase{"CostIsNeverCompared", scoreOf(100, 6, 4, 1),
                                   scoreOf(100, 6, 4, 999), kNever, kNever},
                    ComparisonCase{"EqualScoresAreNeither", scoreOf(100, 6, 4), scoreOf(100, 6, 4),
                                   kNever, kNever},
                    ComparisonCase{"NegativeFiguresCompareAsNumbers", scoreOf(-5, -3, 0),
                                   scoreOf(-5, -2, 0), kOwnLossBox, kNever},
                    // Figures beyond 32 bits must not wrap.
                    ComparisonCase{"EnemyLossAboveTwoTo32", scoreOf(kTwoTo32 + 1, 0, 0),
                                   scoreOf(2, 0, 0), kAlways, kNever},
                    ComparisonCase{"EnemyLossesAcrossTwoTo31", scoreOf(kTwoTo31, 0, 0),
                                   scoreOf(kTwoTo31 - 1, 0, 0), kAlways, kNever},
                    ComparisonCase{"EnemyLossesDifferingOnlyAboveBit32",
                                   scoreOf(3 * kTwoTo32 + 7, 0, 0), scoreOf(2 * kTwoTo32 + 7, 0, 0),
                                   kAlways, kNever},
                    ComparisonCase{"OwnLossesAcrossTwoTo31", scoreOf(5000000000, kTwoTo31 - 1, 0),
                                   scoreOf(5000000000, kTwoTo31, 0), kOwnLossBox, kNever},
                    ComparisonCase{"OwnLossesDifferingOnlyAboveBit32", scoreOf(7, kTwoTo32 + 3, 0),
                                   scoreOf(7, 3, 0), kNever, kOwnLossBox},
                    ComparisonCase{"UpkeepsAcrossTwoTo31", scoreOf(9, 9, kTwoTo31 - 1),
                                   scoreOf(9, 9, kTwoTo31), kUpkeepBox, kNever},
                    ComparisonCase{"UpkeepsDifferingOnlyAboveBit32", scoreOf(9, 9, kTwoTo32 + 4),
                                   scoreOf(9, 9, 4), kNever, kUpkeepBox}),
    [](const testing::TestParamInfo<ComparisonCase>& tested) { return tested.param.name; });

} // namespace
} // namespace torvik
