/*
 * Checks the steps of a combat round one at a time: damage spread over a side's slots, tower fire
 * against the shield, and the strike of the army with its pursuit blows. Each step takes
 * SideRecords and returns the struck side as a new record, so a test builds both sides, calls one
 * step and compares counts. The random test at the end chains them, passing the record left by the
 * volley to the strike. Counts that must not be touched are compared exactly, and calculated ones
 * mostly with a small tolerance.
 */
#include "engine/combat_round.h"

#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace torvik {
namespace {

using test::makeSide;

// Slot numbers count from 1, as SideRecord::slot takes them; a SlotArray is indexed from 0. No
// case here needs slot 6 by name.
constexpr int kCarrier = 1;
constexpr int kWarrior = 2;
constexpr int kRider = 3;
constexpr int kFlyer = 4;
constexpr int kArcher = 5;
constexpr int kMercenary = 7;
constexpr int kMage = 8;

// `expected` lists the slots in order from slot 1, hence the shift by one for its index.
void expectCounts(const SideRecord& side, const SlotArray<double>& expected, double tolerance) {
    for (int k = 1; k <= kSlotCount; ++k) {
        EXPECT_NEAR(side.slot(k).count, expected[static_cast<std::size_t>(k - 1)], tolerance)
            << "slot " << k;
    }
}

// Uses exact equality on purpose: a count that was recalculated and came back one bit different
// must fail.
void expectCountsUnchanged(const SideRecord& after, const SideRecord& before) {
    for (int k = 1; k <= kSlotCount; ++k) {
        EXPECT_EQ(after.slot(k).count, before.slot(k).count) << "slot " << k;
    }
}

// spreadDamage

TEST(SpreadDamage, DefenceReducesTheShareOfTheFirstPass) {
    const SideRecord target =
        makeSide({{.slot = kWarrior, .count = 100, .health = 10, .defence = 25}});
    // 4 per unit, 3 after defence: 100 x 7 / 10.
    EXPECT_DOUBLE_EQ(spreadDamage(target, 400).slot(kWarrior).count, 70);
}

TEST(SpreadDamage, OverflowFromAnEmptiedSlotIsSpreadAgain) {
    const SideRecord target = makeSide({{.slot = kWarrior, .count = 10, .health = 10},
                                        {.slot = kMercenary, .count = 100, .health = 1}});
    // First pass: 1.818 per unit leaves 8.18 warriors and overflows 81.8 from the mercenaries,
    // which is 10 per remaining warrior on the second pass.
    const SideRecord after = spreadDamage(target, 200);
    // The second pass takes 10 from each warrior of health 10, so what remains is rounding. The
    // mercenaries' slot is emptied outright and must be exactly 0.
    EXPECT_NEAR(after.slot(kWarrior).count, 0, 1e-9);
    EXPECT_EQ(after.slot(kMercenary).count, 0);
}

TEST(SpreadDamage, OverflowIsNotReducedByDefence) {
    const SideRecord target =
        makeSide({{.slot = kWarrior, .count = 10, .health = 10, .defence = 50},
                  {.slot = kMercenary, .count = 100, .health = 1}});
    // First pass: 9.0909 warriors left, 81.818 overflow; second pass 9 per warrior.
    const SideRecord after = spreadDamage(target, 200);
    // The warriors keep 90.909 - 81.818 = 9.09 health, which is 10/11 of a unit. If defence halved
    // the second pass too, 5 of them would be left.
    EXPECT_NEAR(after.slot(kWarrior).count, 10.0 / 11.0, 1e-9);
    EXPECT_EQ(after.slot(kMercenary).count, 0);
}

TEST(SpreadDamage, DamageIsSharedByCountAndTurnedIntoUnitsByHealth) {
    const SideRecord target = makeSide({{.slot = kCarrier, .count = 30, .health = 10},
                                        {.slot = kRider, .count = 10, .health = 20},
                                        {.slot = kMage, .count = 40, .health = 5}});
    // 160 over 80 units: 2 each.
    const SideRecord after = spreadDamage(target, 160);
    // The carriers lose 60 / 10 = 6 units, the riders 20 / 20 = 1 and the mages 80 / 5 = 16.
    expectCounts(after, {24, 0, 9, 0, 0, 0, 0, 24}, 1e-12);
}

// There is no unit to divide the damage by. A count turned into NaN would also fail here, since
// NaN equals nothing, not even itself.
TEST(SpreadDamage, ATargetWithNoUnitsIsUnchanged) {
    const SideRecord target = makeSide({});
    const SideRecord after = spreadDamage(target, 1000);
    expectCountsUnchanged(after, target);
}

// Damage never makes a slot grow: a share that defence cancels, or no damage at all, leaves
// the count exactly as it was (count x health / health need not give the count back).
struct NoGrowthCase {
    const char* name;
    double damage;
    double defence;
};

class SpreadWithoutHarm : public testing::TestWithParam<NoGrowthCase> {};

// Healths of 1.74 and 1.1 have no exact binary form, so count x health / health may miss the count
// by a bit. Both slots have the same defence, so no other slot can take the damage and hide a
// change.
TEST_P(SpreadWithoutHarm, KeepsTheCountExactly) {
    const NoGrowthCase& c = GetParam();
    const SideRecord target =
        makeSide({{.slot = kWarrior, .count = 120, .health = 1.74, .defence = c.defence},
                  {.slot = kRider, .count = 120, .health = 1.1, .defence = c.defence}});
    expectCountsUnchanged(spreadDamage(target, c.damage), target);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadWithoutHarm,
                         testing::Values(NoGrowthCase{"NoDamage", 0, 0},
                                         NoGrowthCase{"DefenceOfAHundred", 50, 100},
                                         NoGrowthCase{"DefenceAboveAHundred", 50, 150}),
                         test::NameOfCase());

TEST(SpreadDamage, DefenceAboveAHundredSparesOnlyThatSlot) {
    const SideRecord target =
        makeSide({{.slot = kWarrior, .count = 10, .health = 10, .defence = 150},
                  {.slot = kRider, .count = 10, .health = 10}});
    // The share is 40 / 20 = 2 per unit. The warriors' part is lost and does not pass to the
    // riders, who lose 20 / 10 = 2 units; had they taken all 40, only 6 would remain.
    const SideRecord after = spreadDamage(target, 40);
    EXPECT_EQ(after.slot(kWarrior).count, 10);
    EXPECT_DOUBLE_EQ(after.slot(kRider).count, 8);
}

// towerVolley

TEST(TowerVolley, AShieldLargerThanTheTowerFireAbsorbsItAndKeepsTheRest) {
    // The shield belongs to the side being struck and the tower damage to the striker. Here 600 of
    // the 1000 points are used up, and the returned record carries the other 400.
    SideRecord target = makeSide({{.slot = kWarrior, .count = 100, .health = 10}});
    target.towerShield = 1000;
    SideRecord striker = makeSide({});
    striker.towerDamage = 600;
    const SideRecord after = towerVolley(striker, target);
    EXPECT_EQ(after.slot(kWarrior).count, 100);
    EXPECT_EQ(after.towerShield, 400);
}

TEST(TowerVolley, FireBeyondTheShieldIsSpreadAndUsesTheShieldUp) {
    SideRecord target = makeSide({{.slot = kWarrior, .count = 100, .health = 10}});
    target.towerShield = 1000;
    SideRecord striker = makeSide({});
    striker.towerDamage = 1500;
    const SideRecord after = towerVolley(striker, target);
    EXPECT_DOUBLE_EQ(after.slot(kWarrior).count, 50); // 500 over 100 units of health 10
    EXPECT_EQ(after.towerShield, 0);
}

// With no tower fire neither the shield nor the counts may move, and the health of 1.74 would
// reveal a needless recalculation.
TEST(TowerVolley, AStrikerWithoutTowersChangesNothing) {
    SideRecord target = makeSide({{.slot = kWarrior, .count = 120, .health = 1.74}});
    target.towerShield = 300;
    const SideRecord after = towerVolley(makeSide({}), target);
    expectCountsUnchanged(after, target);
    EXPECT_EQ(after.towerShield, 300);
}

// armyStrike: the parts of the damage, measured on a target of a million units of health 1,
// which loses one unit per point of damage.
struct StrikeCase {
    // `damage` is the expected total of all parts, worked out by hand in the list of cases.
    const char* name;
    SideRecord striker;
    double targetShield;
    double damage;
};

// The defaults of 0 switch off every part a case does not name, so each case can measure one part
// by itself.
SideRecord strikerWith(std::initializer_list<test::SlotSetup> slots, double perRound = 0,
                       double ballista = 0, double ballistaShare = 0, double magicFactor = 0) {
    SideRecord striker = makeSide(slots);
    striker.perRoundDamage = perRound;
    striker.ballistaDamage = ballista;
    striker.ballistaShare = ballistaShare;
    striker.magicTowerFactor = magicFactor;
    return striker;
}

class ArmyStrikeDamage : public testing::TestWithParam<StrikeCase> {};

// The target is made of carriers because no pursuer in PursuitPairs strikes them, so the warriors
// and archers in the cases add no pursuit damage. The target sets no defence and no mage
// absorption either, which leaves the sum of the four parts unchanged.
TEST_P(ArmyStrikeDamage, AddsArmyPerRoundBallistaAndMagicTowers) {
    const StrikeCase& c = GetParam();
    SideRecord target = makeSide({{.slot = kCarrier, .count = 1e6, .health = 1}});
    target.towerShield = c.targetShield;
    const SideRecord after = armyStrike(c.striker, target);
    EXPECT_NEAR(after.slot(kCarrier).count, 1e6 - c.damage, 1e-6);
    EXPECT_EQ(after.towerShield, c.targetShield); // magic towers do not use the shield up
}

// 100 garrison units of average attack 5: G = 500.
const test::SlotSetup kGarrison{.slot = kMercenary, .count = 100, .garrisonAttack = 5};

// Army damage is the sum of count x attack: 50 + 12 = 62. The ballista adds its share of G: 15000
// + 0.06 x 500 = 15030. Magic towers give 1.8 x 500 = 900, less a shield of 400 is 500, and a
// shield of 1000 gives 0, not -100. In the last case the shield of 100 reduces only the magic
// part, 0.5 x 500 = 250, to 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmyStrikeDamage,
    testing::Values(
        StrikeCase{"ArmyOnly",
                   strikerWith({{.slot = kWarrior, .count = 10, .attack = 5},
                                {.slot = kMage, .count = 4, .attack = 3}}),
                   0, 62},
        StrikeCase{"PerRound", strikerWith({{.slot = kWarrior, .count = 10, .attack = 5}}, 100), 0,
                   150},
        StrikeCase{"BallistaAndItsShareOfTheGarrison", strikerWith({kGarrison}, 0, 15000, 0.06), 0,
                   15030},
        StrikeCase{"MagicTowers", strikerWith({kGarrison}, 0, 0, 0, 1.8), 0, 900},
        StrikeCase{"MagicTowersLessTheShield", strikerWith({kGarrison}, 0, 0, 0, 1.8), 400, 500},
        StrikeCase{"MagicTowersWithinTheShield", strikerWith({kGarrison}, 0, 0, 0, 1.8), 1000, 0},
        StrikeCase{"Everything",
                   strikerWith({kGarrison, {.slot = kArcher, .count = 2, .attack = 30}}, 7, 5000,
                               0.02, 0.5),
                   100, 60 + 7 + 5000 + 10 + 150}),
    test::NameOfCase());

TEST(ArmyStrike, TheTargetsMagesAbsorbPartOfTheDamage) {
    SideRecord target = makeSide({{.slot = kMage, .count = 10, .health = 10}});
    target.mageAbsorption = 20;
    const SideRecord striker = strikerWith({{.slot = kCarrier, .count = 1, .attack = 250}});
    // 250 less 10 x 20 leaves 50: 5 per mage.
    EXPECT_DOUBLE_EQ(armyStrike(striker, target).slot(kMage).count, 5);
}

TEST(ArmyStrike, PursuitStillLandsWhenTheMagesAbsorbEverything) {
    SideRecord target = makeSide({{.slot = kWarrior, .count = 50, .health = 15, .defence = 10},
                                  {.slot = kMage, .count = 10, .health = 5}});
    // Ten mages absorb up to 1000, far more than the riders' main damage of 10 x 6 = 60. The main
    // damage must stop at 0, since a negative rest would raise the counts.
    target.mageAbsorption = 100;
    const SideRecord striker =
        strikerWith({{.slot = kRider, .count = 10, .attack = 6, .ability = 20}});
    const SideRecord after = armyStrike(striker, target);
    // hit = 10 x 6 x (0.2 + 1 - 0.1) = 66; (50 x 15 - 66) / 15.
    EXPECT_NEAR(after.slot(kWarrior).count, 45.6, 1e-9);
    EXPECT_EQ(after.slot(kMage).count, 10);
}

TEST(ArmyStrike, PursuitFollowsTheMainDamage) {
    const SideRecord target =
        makeSide({{.slot = kWarrior, .count = 60, .health = 15, .defence = 10}});
    const SideRecord striker =
        strikerWith({{.slot = kRider, .count = 10, .attack = 6, .ability = 20}});
    // Main: 1 per unit, 0.9 after defence, leaves 56.4; pursuit: (56.4 x 15 - 66) / 15.
    EXPECT_NEAR(armyStrike(striker, target).slot(kWarrior).count, 52, 1e-9);
}

// Every part of the strike is switched on, so none of them may divide by the target's zero units
// or use up its shield.
TEST(ArmyStrike, ATargetWithNoUnitsIsUnchanged) {
    SideRecord target = makeSide({});
    target.towerShield = 50;
    const SideRecord striker =
        strikerWith({{.slot = kRider, .count = 10, .attack = 6}}, 100, 5000, 0.04, 1.5);
    const SideRecord after = armyStrike(striker, target);
    expectCountsUnchanged(after, target);
    EXPECT_EQ(after.towerShield, 50);
}

// Pursuit pairs: each pursuer strikes its own pursued class and nothing else. The target's
// mages absorb the whole main damage, so only the pursuit shows.
struct PursuitPair {
    // Slot numbers; a `pursued` of 0 matches no slot and stands for a class that pursues nobody.
    int pursuer;
    int pursued;
};

class PursuitPairs : public testing::TestWithParam<PursuitPair> {};

TEST_P(PursuitPairs, HitOnlyThePursuedClass) {
    const PursuitPair& c = GetParam();
    SideRecord target = makeSide({});
    for (int k = 1; k <= kSlotCount; ++k) {
        // Every slot holds 10 units of health 10, so a blow of 2 x 5 = 10 removes exactly one unit
        // from the pursued slot.
        target.slot(k) = {10, 0, 0, 10, 0, 0};
    }
    target.mageAbsorption = 1e9;
    const SideRecord striker = strikerWith({{.slot = c.pursuer, .count = 2, .attack = 5}});
    const SideRecord after = armyStrike(striker, target);
    for (int k = 1; k <= kSlotCount; ++k) {
        EXPECT_EQ(after.slot(k).count, k == c.pursued ? 9 : 10) << "slot " << k;
    }
}

// Four classes form a ring: riders strike warriors, warriors strike archers, archers strike flyers
// and flyers strike riders. Carriers, mercenaries and mages leave every slot at 10.
INSTANTIATE_TEST_SUITE_P(Cases, PursuitPairs,
                         testing::Values(PursuitPair{kRider, kWarrior}, PursuitPair{kFlyer, kRider},
                                         PursuitPair{kArcher, kFlyer},
                                         PursuitPair{kWarrior, kArcher}, PursuitPair{kCarrier, 0},
                                         PursuitPair{kMercenary, 0}, PursuitPair{kMage, 0}));

// The blow is 100 x 10 = 1000 against 20 health. The count stops at exactly 0, and the other 980
// points are dropped, unlike the overflow that spreadDamage hands on.
TEST(ArmyStrike, PursuitBeyondThePursuedSlotDoesNotOverflow) {
    SideRecord target = makeSide({{.slot = kWarrior, .count = 2, .health = 10},
                                  {.slot = kRider, .count = 5, .health = 10},
                                  {.slot = kMage, .count = 1, .health = 10}});
    target.mageAbsorption = 1e9;
    const SideRecord striker = strikerWith({{.slot = kRider, .count = 100, .attack = 10}});
    const SideRecord after = armyStrike(striker, target);
    EXPECT_EQ(after.slot(kWarrior).count, 0);
    EXPECT_EQ(after.slot(kRider).count, 5);
    EXPECT_EQ(after.slot(kMage).count, 1);
}

// A pursuit blow of 0 or less (no attack, or defence above the pursuer's bonus) changes nothing.
struct HarmlessPursuit {
    // `bonus` becomes the rider's ability. The blow is scaled by bonus / 100 + 1 - defence / 100,
    // which gives 0 for the second case, -0.3 for the third and -0.5 for the fourth. Applied as it
    // stands, a negative blow would add warriors.
    const char* name;
    double attack;
    double bonus;
    double defence;
};

class HarmlessPursuitBlow : public testing::TestWithParam<HarmlessPursuit> {};

TEST_P(HarmlessPursuitBlow, LeavesThePursuedCountExactly) {
    const HarmlessPursuit& c = GetParam();
    SideRecord target =
        makeSide({{.slot = kWarrior, .count = 120, .health = 1.74, .defence = c.defence},
                  {.slot = kMage, .count = 1, .health = 10}});
    target.mageAbsorption = 1e9;
    const SideRecord striker =
        strikerWith({{.slot = kRider, .count = 10, .attack = c.attack, .ability = c.bonus}});
    EXPECT_EQ(armyStrike(striker, target).slot(kWarrior).count, 120);
}

INSTANTIATE_TEST_SUITE_P(Cases, HarmlessPursuitBlow,
                         testing::Values(HarmlessPursuit{"ZeroAttack", 0, 20, 0},
                                         HarmlessPursuit{"DefenceCancelsTheBlow", 6, 0, 100},
                                         HarmlessPursuit{"DefenceAboveTheBlow", 6, 20, 150},
                                         HarmlessPursuit{"NegativeBonus", 6, -150, 0}),
                         test::NameOfCase());

// Over many random strikes no count grows beyond rounding and none becomes negative.
TEST(ArmyStrike, CountsNeverGrowNorTurnNegative) {
    // The fixed seed makes a failing trial repeatable. Taking the remainder of the raw generator
    // output matters too, because the standard fixes that sequence but not the results of its
    // distributions. Adding or removing a pick changes all the numbers drawn after it.
    std::mt19937 random(20240531);
    const auto pick = [&random](std::uint32_t n) { return static_cast<int>(random() % n); };
    for (int trial = 0; trial < 3000; ++trial) {
        SideRecord striker = makeSide({});
        SideRecord target = makeSide({});
        for (int k = 1; k <= kSlotCount; ++k) {
            striker.slot(k) = {static_cast<double>(pick(50)),
                               pick(400) / 4.0,
                               0,
                               1 + pick(40) / 3.0,
                               pick(301) - 150.0,
                               pick(20) / 2.0};
            // About a quarter of the slots are empty and most other counts are fractions, as they
            // are in the middle of a battle.
            const double count = pick(4) == 0 ? 0 : pick(1000) / 3.0;
            // Defence runs from -100 to 200, so it covers both a negative value and one that
            // cancels the whole share.
            target.slot(k) = {count, 0, pick(301) - 100.0, 0.25 + pick(100) / 7.0, 0, 0};
        }
        striker.perRoundDamage = pick(3) == 0 ? pick(500) : 0;
        striker.magicTowerFactor = pick(20) / 10.0;
        target.towerShield = pick(500);
        target.mageAbsorption = pick(3) == 0 ? pick(50) : 0;
        striker.towerDamage = pick(3000);

        // The strike gets the record left by the volley, with its reduced counts and the shield
        // that remains.
        const SideRecord afterVolley = towerVolley(striker, target);
        const SideRecord afterStrike = armyStrike(striker, afterVolley);
        // A blow of a few billionths can still round a count up by its last bit.
        const auto atMost = [](double before) { return before + before * 1e-12; };
        for (int k = 1; k <= kSlotCount; ++k) {
            ASSERT_LE(afterVolley.slot(k).count, atMost(target.slot(k).count))
                << "trial " << trial << " slot " << k;
            ASSERT_LE(afterStrike.slot(k).count, atMost(afterVolley.slot(k).count))
                << "trial " << trial << " slot " << k;
            ASSERT_GE(afterStrike.slot(k).count, 0) << "trial " << trial << " slot " << k;
        }
    }
}

} // namespace
} // namespace torvik
