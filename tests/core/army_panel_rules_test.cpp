/*
 * Checks the rules behind the army panel's controls: level buttons, faction and monster level
 * choice, the two resets, the retreat field and the picture names. Each test puts an army into a
 * known state, calls one or more rule functions that change it in place, and compares fields or
 * the whole army. The rules share that one army value, so several tests check mainly what a call
 * must leave alone. Choosing Ruins ties levels, retreat and usable slots together, which is why
 * order matters in the faction tests.
 */
#include "army/army_panel_rules.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace torvik {
namespace {

using Levels = SlotArray<std::uint8_t>;
using Counts = SlotArray<std::int32_t>;
using Enabled = SlotArray<bool>;

// Levels before and after one right click.
struct RightClickCase {
    std::string name;
    Levels before;
    Levels after;
};

class RightClickOnLevels : public ::testing::TestWithParam<RightClickCase> {};

TEST_P(RightClickOnLevels, SetsAllToThreeUnlessAllAreThree) {
    ArmyInput army;
    army.levels = GetParam().before;
    setAllLevelsByRightClick(army);
    EXPECT_EQ(army.levels, GetParam().after);
}

// A single slot below 3, first or last, is enough to raise the whole row to 3. Only a row already
// full of 3 drops to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RightClickOnLevels,
    ::testing::Values(
        RightClickCase{"OneSlotAtOne", {1, 3, 3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3, 3, 3}},
        RightClickCase{"AllAtThree", {3, 3, 3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1, 1}},
        RightClickCase{"AllAtOne", {1, 1, 1, 1, 1, 1, 1, 1}, {3, 3, 3, 3, 3, 3, 3, 3}},
        RightClickCase{"LastSlotAtTwo", {3, 3, 3, 3, 3, 3, 3, 2}, {3, 3, 3, 3, 3, 3, 3, 3}}),
    test::CaseName());

// The first click fills the row with 3, and that makes the second one take the other branch.
TEST(RightClickOnLevelsTwice, GoesToThreeThenToOne) {
    ArmyInput army;
    army.levels = {1, 3, 3, 3, 3, 3, 3, 3};
    setAllLevelsByRightClick(army);
    setAllLevelsByRightClick(army);
    EXPECT_EQ(army.levels, (Levels{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(LevelButtonClick, CyclesOneTwoThreeAndTouchesOnlyItsSlot) {
    ArmyInput army;
    army.levels = {1, 2, 3, 1, 1, 1, 1, 1};
    // Slots are numbered from 1 here, while the array starts at 0: slot 1 goes from 1 to 2, slot 2
    // from 2 to 3, and slot 3 wraps from 3 to 1.
    cycleLevel(army, 1);
    cycleLevel(army, 2);
    cycleLevel(army, 3);
    EXPECT_EQ(army.levels, (Levels{2, 3, 1, 1, 1, 1, 1, 1}));
}

// One monster level with the levels, usable slots and counts it must produce.
struct MonsterCase {
    std::string name;
    int monsterLevel;
    Levels levels;
    Enabled enabled;
    Counts counts; // from 10, 20, .. 80
};

class MonsterLevel : public ::testing::TestWithParam<MonsterCase> {};

TEST_P(MonsterLevel, TakesTheCompositionsLevelsAndEmptiesAbsentSlots) {
    ArmyInput army;
    // The faction comes first because the usable slots depend on it: outside Ruins every slot is
    // enabled, whatever the monster level.
    changeFaction(army, Faction::Ruins);
    army.counts = {10, 20, 30, 40, 50, 60, 70, 80};
    chooseMonsterLevel(army, GetParam().monsterLevel);
    EXPECT_EQ(army.monsterLevel, GetParam().monsterLevel);
    EXPECT_EQ(army.levels, GetParam().levels);
    EXPECT_EQ(enabledSlots(army), GetParam().enabled);
    EXPECT_EQ(army.counts, GetParam().counts);
}

// Short names keep the eight-slot tables below readable in columns.
constexpr bool T = true;
constexpr bool F = false;

// At level 3 the second and third slots are absent, so their 20 and 30 units become 0, yet they
// still receive level 2. Levels are thus written for all eight slots, while counts are cleared
// just where the slot is disabled.
INSTANTIATE_TEST_SUITE_P(Cases, MonsterLevel,
                         ::testing::Values(MonsterCase{"Level1KeepsCarriersWarriorsRiders",
                                                       1,
                                                       {1, 1, 1, 1, 1, 1, 1, 1},
                                                       {T, T, T, F, F, F, F, F},
                                                       {10, 20, 30, 0, 0, 0, 0, 0}},
                                           MonsterCase{"Level3WritesLevelsOfAbsentSlotsToo",
                                                       3,
                                                       {2, 2, 2, 2, 1, 1, 1, 1},
                                                       {T, F, F, T, T, T, T, T},
                                                       {10, 0, 0, 40, 50, 60, 70, 80}},
                                           MonsterCase{"Level5",
                                                       5,
                                                       {3, 3, 3, 3, 3, 3, 3, 3},
                                                       {T, F, F, F, F, T, T, T},
                                                       {10, 0, 0, 0, 0, 60, 70, 80}},
                                           MonsterCase{"Level7HasEverySlot",
                                                       7,
                                                       {3, 3, 3, 3, 3, 3, 3, 3},
                                                       {T, T, T, T, T, T, T, T},
                                                       {10, 20, 30, 40, 50, 60, 70, 80}}),
                         test::CaseName());

TEST(FactionChange, RuinsTakeMonsterLevelSixAndNeverRetreat) {
    ArmyInput army;
    army.retreatThreshold = 70;
    army.levels = {1, 2, 1, 2, 1, 2, 1, 2};
    army.counts = {5, 5, 5, 5, 5, 5, 5, 5};
    changeFaction(army, Faction::Ruins);
    EXPECT_EQ(army.faction, Faction::Ruins);
    // Entering Ruins selects level 6 without a separate choice. That composition has every slot,
    // so the counts of 5 survive, while the mixed levels all become 3.
    EXPECT_EQ(army.monsterLevel, 6);
    EXPECT_EQ(army.retreatThreshold, 100);
    EXPECT_EQ(army.levels, (Levels{3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(army.counts, (Counts{5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(enabledSlots(army), (Enabled{T, T, T, T, T, T, T, T}));
}

// Nothing is restored on the way out: the threshold stays at 100 and does not return to the 80 set
// before, and the levels stay at 3.
TEST(FactionChange, LeavingRuinsKeepsLevelsAndRetreat) {
    ArmyInput army;
    army.retreatThreshold = 80;
    changeFaction(army, Faction::Ruins);
    changeFaction(army, Faction::Knight);
    EXPECT_EQ(army.levels, (Levels{3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(army.retreatThreshold, 100);
}

TEST(FactionChange, LeavingRuinsEnablesEverySlotWhateverTheMonsterLevel) {
    ArmyInput army;
    changeFaction(army, Faction::Ruins);
    // Level 1 leaves three usable slots, so five have to come back when the faction changes to
    // Elf.
    chooseMonsterLevel(army, 1);
    changeFaction(army, Faction::Elf);
    EXPECT_EQ(enabledSlots(army), (Enabled{T, T, T, T, T, T, T, T}));
}

TEST(FactionChange, AnotherFactionChangesNothingElse) {
    ArmyInput army;
    army.retreatThreshold = 60;
    army.levels = {1, 2, 3, 1, 2, 3, 1, 2};
    army.counts = {1, 2, 3, 4, 5, 6, 7, 8};
    // The copy is taken before the call and differs in the faction alone, so any side effect on
    // levels, counts or retreat fails the comparison.
    ArmyInput expected = army;
    expected.faction = Faction::Demon;
    changeFaction(army, Faction::Demon);
    EXPECT_EQ(army, expected);
}

// Gives each test its own army with every group of settings filled in, so that a reset has
// something to clear in each of them.
class ResetButton : public ::testing::Test {
  protected:
    ResetButton() {
        army.counts = {1, 2, 3, 4, 5, 6, 7, 8};
        army.levels = {2, 2, 3, 3, 1, 1, 2, 3};
        test::addMagic(army, {test::magic(0, EffectTarget::Self, 0, EffectStat::Attack, 10)});
        // Weapon, weapon level, fortification loss, magic tower change, tower change, trojan
        // horses and per-round figure, in the order the siege cases further down use.
        army.siege = {SiegeWeapon::Ballista, 3, 10, 20, 30, 4, 500};
        army.attackLevel = AttackLevel::Exact;
        army.exactAttack[0] = 42;
    }
    ArmyInput army;
};

TEST_F(ResetButton, LeftButtonEmptiesCountsOnly) {
    ArmyInput expected = army;
    expected.counts = {};
    resetCounts(army);
    EXPECT_EQ(army, expected);
}

TEST_F(ResetButton, RightButtonClearsTheArmyButKeepsTheSiegeWeaponChoice) {
    // The second argument is the level to return to if the army is in exact mode, as it is here.
    resetArmyFully(army, AttackLevel::Max);
    EXPECT_EQ(army.counts, Counts{});
    EXPECT_EQ(army.levels, (Levels{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(army.magic.count, 0);
    // The choice of ballista stays, and the six figures after it go to zero.
    EXPECT_EQ(army.siege, (SiegeInput{SiegeWeapon::Ballista, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(army.attackLevel, AttackLevel::Max);
    EXPECT_EQ(army.exactAttack[0], 42); // exact values outlive exact mode
    // With the spell list emptied, the hero picture falls back to the one for no hero.
    EXPECT_EQ(heroPictureName(army), "geroi0.png");
}

TEST_F(ResetButton, RightButtonKeepsTheLevelsOfAMonsterArmy) {
    changeFaction(army, Faction::Ruins);
    chooseMonsterLevel(army, 3);
    // Monster level 3 gives a mix of 2 and 1. A reset that wrote 1 everywhere, as it does for
    // other factions, would change the first four slots.
    const Levels monsterLevels = army.levels;
    resetArmyFully(army, AttackLevel::Min);
    EXPECT_EQ(army.levels, monsterLevels);
}

TEST_F(ResetButton, RightButtonKeepsACatalogueAttackLevel) {
    // Outside exact mode the fallback level passed in is ignored, so Min stays although Max is
    // offered.
    army.attackLevel = AttackLevel::Min;
    resetArmyFully(army, AttackLevel::Max);
    EXPECT_EQ(army.attackLevel, AttackLevel::Min);
}

TEST(LeaveExactMode, ReturnsToTheLastLevelOnlyFromExactMode) {
    ArmyInput army;
    army.attackLevel = AttackLevel::Exact;
    leaveExactMode(army, AttackLevel::Min);
    EXPECT_EQ(army.attackLevel, AttackLevel::Min);
    // The second half starts from an ordinary level, and the call must then do nothing.
    army.attackLevel = AttackLevel::Avg;
    leaveExactMode(army, AttackLevel::Max);
    EXPECT_EQ(army.attackLevel, AttackLevel::Avg);
}

// The typed text and the threshold it gives, or no value when the field should keep what it had.
struct RetreatCase {
    std::string name;
    std::string text;
    std::optional<int> expected;
};

class RetreatOnEnter : public ::testing::TestWithParam<RetreatCase> {};

TEST_P(RetreatOnEnter, ClampsToFiftyToHundred) {
    EXPECT_EQ(clampRetreatOnEnter(GetParam().text), GetParam().expected);
}

// Both limits are inclusive. The 24-digit entry does not fit an integer and must still end at 100
// instead of failing or wrapping round. Empty text differs from "0": the first gives no value, the
// second is raised to 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetreatOnEnter,
    ::testing::Values(RetreatCase{"AboveHundred", "120", 100}, RetreatCase{"BelowFifty", "7", 50},
                      RetreatCase{"Zero", "0", 50}, RetreatCase{"Inside", "75", 75},
                      RetreatCase{"Hundred", "100", 100}, RetreatCase{"Fifty", "50", 50},
                      RetreatCase{"LeadingZeros", "0080", 80},
                      RetreatCase{"TooLongForAnInteger", "123456789012345678901234", 100},
                      RetreatCase{"EmptyKeepsThePreviousValue", "", std::nullopt}),
    test::CaseName());

TEST(HeroPicture, FactionHeroOnlyWithMagic) {
    ArmyInput army;
    army.faction = Faction::Demon;
    EXPECT_EQ(heroPictureName(army), "geroi0.png");
    EXPECT_EQ(heroPictureNameAfterMagicDialog(army), "geroi0.png");
    test::addMagic(army, {test::magic(0, EffectTarget::Self, 0, EffectStat::Attack, 10)});
    // The picture number is the faction number plus one: Demon is 3 and gives 4. Number 0 is kept
    // for an army without a hero.
    EXPECT_EQ(heroPictureName(army), "geroi4.png");
    EXPECT_EQ(heroPictureNameAfterMagicDialog(army), "geroi4.png");
}

// Siege settings without any magic, and the picture expected once the magic dialog closes.
struct SiegeCase {
    std::string name;
    SiegeInput siege;
    const char* afterDialog;
};

class HeroPictureAfterMagicDialog : public ::testing::TestWithParam<SiegeCase> {};

TEST_P(HeroPictureAfterMagicDialog, AnySiegeFigureCallsTheHero) {
    ArmyInput army;
    army.faction = Faction::Ruins;
    army.siege = GetParam().siege;
    EXPECT_EQ(heroPictureNameAfterMagicDialog(army), GetParam().afterDialog);
    EXPECT_EQ(heroPictureName(army), "geroi0.png"); // a faction change looks at the magic list only
}

// Each case sets one figure, so each must be enough by itself. A negative change such as -5 counts
// as well, which rules out a test for values above zero, while choosing the ballista with all
// figures at zero does not call the hero.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroPictureAfterMagicDialog,
    ::testing::Values(
        SiegeCase{"Nothing", {}, "geroi0.png"},
        SiegeCase{"BallistaChosenAlone", {SiegeWeapon::Ballista, 0, 0, 0, 0, 0, 0}, "geroi0.png"},
        SiegeCase{"WeaponLevel", {SiegeWeapon::Catapult, 1, 0, 0, 0, 0, 0}, "geroi5.png"},
        SiegeCase{"FortificationLoss", {SiegeWeapon::Catapult, 0, 5, 0, 0, 0, 0}, "geroi5.png"},
        SiegeCase{"MagicTowerChange", {SiegeWeapon::Catapult, 0, 0, -5, 0, 0, 0}, "geroi5.png"},
        SiegeCase{"TowerChange", {SiegeWeapon::Catapult, 0, 0, 0, 5, 0, 0}, "geroi5.png"},
        SiegeCase{"TrojanHorse", {SiegeWeapon::Catapult, 0, 0, 0, 0, 2, 0}, "geroi5.png"},
        SiegeCase{"PerRound", {SiegeWeapon::Catapult, 0, 0, 0, 0, 0, 100}, "geroi5.png"}),
    test::CaseName());

TEST(SlotPictures, JpegFirstThenPng) {
    EXPECT_EQ(slotPictureNames(Faction::Knight, 1, 1),
              (std::vector<std::string>{"img111.jpg", "img111.png"}));
    // The digits are faction number plus one, slot from 1 and level: Ruins is 4, so slot 8 at
    // level 3 gives 583. The lists are compared in order, so swapping the two formats fails.
    EXPECT_EQ(slotPictureNames(Faction::Ruins, 8, 3),
              (std::vector<std::string>{"img583.jpg", "img583.png"}));
}

} // namespace
} // namespace torvik
