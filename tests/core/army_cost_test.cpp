/*
 * Checks the army price and upkeep sums, the upkeep discount by level, the rounding of shown
 * figures and the agreement between a shown value and its text. Expected totals are written out
 * from unit prices, so a wrong table entry or weight shows up as a wrong sum.
 */
#include "army/army_cost.h"
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torvik {
namespace {

SlotArray<std::uint8_t> levels(int level) {
    SlotArray<std::uint8_t> all{};
    all.fill(static_cast<std::uint8_t>(level));
    return all;
}

TEST(ArmyCost, SumsWeightedPricesAndUpkeepBySlotLevel) {
    const SlotArray<std::int32_t> counts = {10, 0, 0, 0, 3, 2, 7, 1};
    SlotArray<std::uint8_t> mixed = levels(1);
    mixed[4] = 3; // archers 1013, upkeep 0.9
    mixed[7] = 2; // mage 3268, upkeep 2.9
    const ArmyCost cost = computeArmyCost(counts, mixed, 0);
    // 780 + 3039 + 7120 + 525 + 3268 = 14732, and the upkeep below comes to 13.3. Slots 1 to 3
    // hold no units and add nothing.
    EXPECT_EQ(cost.cost, 10 * 78 + 3 * 1013 + 2 * 3560 + 7 * 75 + 1 * 3268);
    EXPECT_DOUBLE_EQ(cost.upkeep, 10 * 0.1 + 3 * 0.9 + 2 * 3.0 + 7 * 0.1 + 2.9);
}

struct UpkeepCase {
    int level;
    double factor;
};

class UpkeepLevel : public ::testing::TestWithParam<UpkeepCase> {};

TEST_P(UpkeepLevel, DiscountsUpkeepButNeverCost) {
    const SlotArray<std::int32_t> healers = {0, 0, 0, 0, 0, 100, 0, 0}; // upkeep 3.0 each
    const ArmyCost base = computeArmyCost(healers, levels(1), 0);
    const ArmyCost discounted =
        computeArmyCost(healers, levels(1), static_cast<std::uint8_t>(GetParam().level));
    EXPECT_EQ(discounted.cost, base.cost);
    // The base is 100 * 3.0 = 300, so level 5 with factor 0.5 leaves 150.
    EXPECT_DOUBLE_EQ(discounted.upkeep, 300 * GetParam().factor);
}

// A typed level is kept in eight bits: 8..255 give no discount, 257 acts as 1.
INSTANTIATE_TEST_SUITE_P(Levels, UpkeepLevel,
                         ::testing::Values(UpkeepCase{0, 1}, UpkeepCase{1, 0.9}, UpkeepCase{5, 0.5},
                                           UpkeepCase{7, 0.3}, UpkeepCase{8, 1}, UpkeepCase{255, 1},
                                           UpkeepCase{257 % 256, 0.9}));

TEST(ArmyCost, ShownUpkeepRoundsUp) {
    // 101 carriers of upkeep 0.1 = 10.1, shown as 11.
    const ArmyCost cost = computeArmyCost({101, 0, 0, 0, 0, 0, 0, 0}, levels(1), 0);
    EXPECT_EQ(formatGrouped(std::ceil(cost.upkeep)), "11");
}

TEST(ShownArmyValue, EqualsTheCostFieldReadBack) {
    for (double cost : {0.0, 1.0, 12.3, 999.0, 1000.0, 5894200.0, 999999999.5, 1e9, 1e9 + 1,
                        5.5e11 + 7, 123456789012.25, 999999999999999.0}) {
        // The value must survive the trip through grouped text, fractions and figures beyond 32
        // bits included.
        EXPECT_EQ(shownArmyValue(cost), parseWholeNumber(stripGroupMarks(formatGrouped(cost))))
            << cost;
    }
}

TEST(RoundHalfEven, MatchesTheLibraryRounding) {
    // Ties go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. The value just below 0.5
    // catches an implementation that adds 0.5 and takes the floor, since that sum rounds up to 1.
    for (double x : {0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.4999999999999996, 0.49999999999999994,
                     1e15 + 0.5, -7.5, 4503599627370495.5, 4503599627370497.0, 1e300}) {
        EXPECT_EQ(roundHalfEven(x), std::nearbyint(x)) << x;
    }
}

} // namespace
} // namespace torvik
