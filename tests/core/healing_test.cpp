#include "engine/healing.h"

#include "engine/losses.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace torvik {
namespace {

using test::sideWithCounts;

constexpr int kHealer = 6;

// Healing one pass at a time, as the rule reads: the engine's bulk version must agree exactly.
void resurrectPassByPass(SideRecord& side, const SideRecord& fighting) {
    // Capacity is fixed before the loop, so healers raised on the way add nothing to it. With no
    // healers left it is 0 and the loop never starts.
    double capacity = std::ceil(side.slot(kHealer).count * side.slot(kHealer).ability);
    // Taken from the losses before any healing. If it were recomputed in the loop it would shrink
    // along with the losses, and the stop at a share of the original losses would be gone.
    const double threshold = -lossFraction(fighting, side) * side.cannotResurrect;
    // The loss is tested only between passes, so a pass that has begun still raises a unit in each
    // short slot while capacity lasts, even if the threshold is crossed halfway.
    while (capacity > 0 && lossFraction(fighting, side) * 100 > threshold) {
        bool raised = false;
        for (int k = 1; k <= kSlotCount; ++k) {
            // Capacity is tested again for each slot because it can run out in the middle of a
            // pass; the lower slots have then had their unit and the higher ones go without.
            if (capacity > 0 && fighting.slot(k).count - side.slot(k).count > 0) {
                side.slot(k).count += 1;
                capacity -= 1;
                raised = true;
            }
        }
        // Ends the loop when nobody is short but capacity is left. With a positive cannotResurrect
        // the threshold is negative, for example -11.75 for a loss of 47 % and a value of 25, so a
        // loss of 0 still lies above it and the loop would not end by itself.
        if (!raised) {
            break;
        }
    }
}

std::string describe(const SideRecord& side, const SideRecord& fighting) {
    std::string text = "fighting/now:";
    for (int k = 1; k <= kSlotCount; ++k) {
        text +=
            " " + std::to_string(fighting.slot(k).count) + "/" + std::to_string(side.slot(k).count);
    }
    text += " healer ability " + std::to_string(side.slot(kHealer).ability) + " cannotResurrect " +
            std::to_string(side.cannotResurrect);
    return text;
}

// `now` holds the counts left before healing and `expected` those after it. Index 5 of each array
// is slot 6, the healers, whose count and ability together give the capacity.
struct HealingCase {
    const char* name;
    SlotArray<double> fighting;
    SlotArray<double> now;
    double healerAbility;
    double cannotResurrect;
    SlotArray<double> expected;
};

class Resurrect : public testing::TestWithParam<HealingCase> {};

TEST_P(Resurrect, RaisesTheExpectedUnitsLikeThePassByPassRule) {
    const HealingCase& c = GetParam();
    const SideRecord fighting = sideWithCounts(c.fighting);
    SideRecord side = sideWithCounts(c.now);
    side.slot(kHealer).ability = c.healerAbility;
    side.cannotResurrect = c.cannotResurrect;
    // Copied only after the ability and cannotResurrect are set, so both versions start from the
    // same state.
    SideRecord reference = side;

    resurrect(side, fighting);
    resurrectPassByPass(reference, fighting);
    EXPECT_EQ(test::countsOf(side), c.expected);
    // Holding the reference to the table as well shows that it follows the rule itself, which the
    // random test below relies on.
    EXPECT_EQ(test::countsOf(reference), c.expected);
}

// At -100 the threshold equals the loss, 47 against 47, and the strict comparison stops healing
// before the first pass. At -30 each pass raises one warrior: 75 leaves a loss of 15 %, so one
// more is raised, and 76 ends it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resurrect,
    testing::Values(
        // One healer raising 2: the lower slots come first.
        HealingCase{"CapacityGoesToTheLowerSlots",
                    {0, 10, 0, 10, 10, 1, 0, 0},
                    {0, 8, 0, 8, 8, 1, 0, 0},
                    2,
                    0,
                    {0, 9, 0, 9, 8, 1, 0, 0}},
        // Capacity 7 over three slots missing 10 each: two whole passes and one more unit.
        HealingCase{"LastPassRunsOut",
                    {10, 10, 10, 0, 0, 1, 0, 0},
                    {0, 0, 0, 0, 0, 1, 0, 0},
                    7,
                    0,
                    {3, 2, 2, 0, 0, 1, 0, 0}},
        // Loss 47 % before healing; -30 stops once it is at most 14.1 %, at 14 %.
        HealingCase{"CannotResurrectStopsAtItsShareOfTheLosses",
                    {0, 90, 0, 0, 0, 10, 0, 0},
                    {0, 43, 0, 0, 0, 10, 0, 0},
                    10,
                    -30,
                    {0, 76, 0, 0, 0, 10, 0, 0}},
        HealingCase{"NoCannotResurrectHealsEveryone",
                    {0, 90, 0, 0, 0, 10, 0, 0},
                    {0, 43, 0, 0, 0, 10, 0, 0},
                    10,
                    0,
                    {0, 90, 0, 0, 0, 10, 0, 0}},
        HealingCase{"PositiveCannotResurrectActsAsNone",
                    {0, 90, 0, 0, 0, 10, 0, 0},
                    {0, 43, 0, 0, 0, 10, 0, 0},
                    10,
                    25,
                    {0, 90, 0, 0, 0, 10, 0, 0}},
        HealingCase{"PositiveCannotResurrectUntilTheCapacityIsSpent",
                    {0, 90, 0, 0, 0, 10, 0, 0},
                    {0, 43, 0, 0, 0, 10, 0, 0},
                    1,
                    25,
                    {0, 53, 0, 0, 0, 10, 0, 0}},
        HealingCase{"CannotResurrectOfAHundredRaisesNobody",
                    {0, 90, 0, 0, 0, 10, 0, 0},
                    {0, 43, 0, 0, 0, 10, 0, 0},
                    10,
                    -100,
                    {0, 43, 0, 0, 0, 10, 0, 0}},
        // 80.5 fighting after terror: a slot is raised while it is short, so 79 becomes 81.
        HealingCase{"FractionalFightingCountIsRoundedUp",
                    {0, 80.5, 0, 0, 0, 5, 0, 0},
                    {0, 79, 0, 0, 0, 5, 0, 0},
                    1,
                    0,
                    {0, 81, 0, 0, 0, 5, 0, 0}},
        // Half a unit each for three healers: capacity ceil(1.5) = 2.
        HealingCase{"CapacityIsRoundedUp",
                    {0, 10, 0, 0, 0, 3, 0, 0},
                    {0, 5, 0, 0, 0, 3, 0, 0},
                    0.5,
                    0,
                    {0, 7, 0, 0, 0, 3, 0, 0}},
        // Five surviving healers raise five: warriors and healers in turn.
        HealingCase{"FallenHealersAreRaisedToo",
                    {0, 10, 0, 0, 0, 10, 0, 0},
                    {0, 5, 0, 0, 0, 5, 0, 0},
                    1,
                    0,
                    {0, 8, 0, 0, 0, 7, 0, 0}},
        HealingCase{"NoSurvivingHealers",
                    {0, 10, 0, 0, 0, 2, 0, 0},
                    {0, 5, 0, 0, 0, 0, 0, 0},
                    3,
                    0,
                    {0, 5, 0, 0, 0, 0, 0, 0}},
        HealingCase{"HugeCapacityRaisesEveryone",
                    {300000, 5, 0, 0, 0, 100000, 0, 17},
                    {1, 0, 0, 0, 0, 100000, 0, 0},
                    4,
                    0,
                    {300000, 5, 0, 0, 0, 100000, 0, 17}},
        HealingCase{"HugeCapacityStopsAtItsShare",
                    {300000, 5, 0, 0, 0, 100000, 0, 17},
                    {1, 0, 0, 0, 0, 100000, 0, 0},
                    4,
                    -50,
                    // Loss 75.001 % before; stops once at most half that, at 250012 of 400022.
                    {149990, 5, 0, 0, 0, 100000, 0, 17}}),
    test::NameOfCase());

// Each count as its bits, so that a zero keeps its sign: a slot healing leaves alone must come
// out of it exactly as it went in.
SlotArray<std::uint64_t> bitsOf(const SideRecord& side) {
    SlotArray<std::uint64_t> bits{};
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        std::memcpy(&bits[k], &side.slots[k].count, sizeof bits[k]);
    }
    return bits;
}

// Random cases against the pass-by-pass rule, with whole and terror-fractional fighting counts,
// capacities from nothing to hundreds of thousands and cannotResurrect of either sign. Slots
// emptied in battle may hold -0, as a strike leaves them.
TEST(Resurrect, AgreesWithThePassByPassRuleOnRandomArmies) {
    std::mt19937 random(7031);
    const auto pick = [&random](std::uint32_t n) {
        return static_cast<std::uint32_t>(random() % n);
    };
    for (int trial = 0; trial < 4000; ++trial) {
        const bool huge = trial % 100 == 0;
        const std::uint32_t maxCount = huge ? 300000 : (trial % 3 == 0 ? 20 : 2000);
        SideRecord fighting = test::makeSide({});
        SideRecord side = test::makeSide({});
        for (int k = 1; k <= kSlotCount; ++k) {
            double given = pick(4) == 0 ? 0 : static_cast<double>(pick(maxCount + 1));
            if (pick(3) == 0) {
                const double terror = -static_cast<double>(pick(91));
                given += given * terror / 100;
            }
            fighting.slot(k).count = given;
            side.slot(k).count =
                static_cast<double>(pick(static_cast<std::uint32_t>(std::ceil(given)) + 1));
            if (side.slot(k).count == 0 && pick(2) == 0) {
                side.slot(k).count = -0.0;
            }
        }
        side.slot(kHealer).ability = huge ? 5 + pick(20) : pick(41) / 4.0;
        const double cannotResurrectChoices[] = {0, -30, -100, -150, 20, -0.5};
        side.cannotResurrect = pick(2) == 0 ? cannotResurrectChoices[pick(6)]
                                            : static_cast<double>(pick(2001)) / 10 - 150;
        SideRecord reference = side;
        const std::string before = describe(side, fighting);

        resurrect(side, fighting);
        resurrectPassByPass(reference, fighting);
        ASSERT_EQ(test::countsOf(side), test::countsOf(reference))
            << "trial " << trial << " " << before;
        ASSERT_EQ(bitsOf(side), bitsOf(reference)) << "trial " << trial << " " << before;
    }
}

} // namespace
} // namespace torvik
