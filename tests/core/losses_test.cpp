#include "engine/losses.h"

#include "engine_test_support.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

using test::makeSide;

TEST(LossFraction, ComparesTheSumsOfAllEightSlots) {
    const SideRecord initial = makeSide({{.slot = 2, .count = 60}, {.slot = 7, .count = 40}});
    EXPECT_DOUBLE_EQ(lossFraction(initial, initial), 0);
    EXPECT_DOUBLE_EQ(lossFraction(initial, makeSide({{.slot = 2, .count = 60}})), 0.4);
    EXPECT_DOUBLE_EQ(lossFraction(initial, makeSide({{.slot = 7, .count = 10}})), 0.9);
    EXPECT_DOUBLE_EQ(lossFraction(initial, makeSide({})), 1);
}

TEST(LossFraction, IsZeroForAnEmptyInitialArmy) {
    EXPECT_EQ(lossFraction(makeSide({}), makeSide({})), 0);
    EXPECT_EQ(lossFraction(makeSide({}), makeSide({{.slot = 1, .count = 5}})), 0);
}

struct DistributionCase {
    const char* name;
    int losses;
    SlotArray<double> counts;
    SlotArray<int> expected;
    int assigned;
};

class DistributeLosses : public testing::TestWithParam<DistributionCase> {};

TEST_P(DistributeLosses, GivesEachSlotItsWholeShare) {
    const DistributionCase& c = GetParam();
    const DistributedLosses result = distributeLosses(c.losses, c.counts);
    EXPECT_EQ(result.perSlot, c.expected);
    EXPECT_EQ(result.assigned, c.assigned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistributeLosses,
    testing::Values(
        // Shares 1, 2, 7 are whole: each is taken as it is.
        DistributionCase{"ProportionalShares", 10, {10, 20, 70}, {1, 2, 7}, 10},
        // Both shares 0.5: the smallest-count rule keeps the last non-empty slot.
        DistributionCase{"TieGoesToTheLastSlot", 1, {0, 2, 2}, {0, 0, 1}, 1},
        // One unit in slots 1..6 and 8: slot 1 by the fraction rule (5/7 is within 0.3 of 1),
        // then the smallest-count rule picks the last slot each time: 8, 6, 5, 4.
        DistributionCase{"OneUnitEach", 5, {1, 1, 1, 1, 1, 1, 0, 1}, {1, 0, 0, 1, 1, 1, 0, 1}, 5},
        // Shares 300, 600, 900, 1200 exceed the counts; mercenaries are spared.
        DistributionCase{"MoreThanPresentSparesMercenaries",
                         3000,
                         {10, 20, 30, 40, 0, 0, 5, 0},
                         {300, 600, 900, 1200, 0, 0, 0, 0},
                         3000},
        // Slot 2's share 0.2 is nearest a whole number: it is settled with no loss, and the
        // unit goes to the last of the two equal slots left.
        DistributionCase{"ShareRoundingToNothing", 1, {2, 1, 2}, {0, 0, 1}, 1},
        // An empty slot has share 0 and is never chosen by the fraction rule.
        DistributionCase{"EmptySlotsAreSkipped", 2, {0, 3, 0, 0, 1}, {0, 1, 0, 0, 1}, 2},
        // Shares 1.33, 0.33, 1.33: none within 0.3 of a whole number, so the smallest slot
        // takes its share rounded up, then 2 are left for two slots of 4.
        DistributionCase{"SmallestSlotRoundsUp", 3, {4, 1, 4}, {1, 1, 1}, 3},
        // Shares 0.3, 0.3, 0.4 are all 0.3 or more from a whole number; of the two smallest
        // slots the first is taken, as the last slot is not among them.
        DistributionCase{"TieForSmallestGoesToTheFirst", 1, {3, 3, 4}, {1, 0, 0}, 1},
        DistributionCase{"NothingToDistribute", 0, {10, 20}, {}, 0},
        DistributionCase{"NegativeLosses", -5, {10, 20}, {}, 0},
        DistributionCase{"EmptyArmy", 10, {}, {}, 0},
        DistributionCase{"OnlyMercenaries", 10, {0, 0, 0, 0, 0, 0, 5, 0}, {}, 0}),
    test::NameOfCase());

TEST(ApplyDistributedLosses, EmptiesSlotsWhoseLossesExceedTheirCount) {
    SlotArray<double> defender{10, 20, 30, 40, 0, 0, 5, 0};
    EXPECT_EQ(applyDistributedLosses(defender, 3000), 3000);
    EXPECT_EQ(defender, (SlotArray<double>{0, 0, 0, 0, 0, 0, 5, 0}));
}

TEST(ApplyDistributedLosses, SubtractsEachSlotsShare) {
    SlotArray<double> attacker{10, 20, 70, 0, 0, 0, 0, 0};
    EXPECT_EQ(applyDistributedLosses(attacker, 10), 10);
    EXPECT_EQ(attacker, (SlotArray<double>{9, 18, 63, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace torvik
