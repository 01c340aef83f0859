/*
 * Checks how switching a side to exact attack fills its values, where 0 to 7 belong to the army's
 * slots and 8 and 9 to the defender's towers. fillExactAttack puts the side in Exact and returns
 * the level it left. Callers keep that level and hand it to later calls, which is how pressing the
 * button again or leaving exact mode can still find it. The parameterised cases cover tower values
 * and editable fields, and the fixture covers what changes to buildings do to a value already
 * typed.
 */
#include "calculator/exact_attack_fill.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace torvik {
namespace {

using Values = std::array<double, kExactAttackCount>;
using TowerPair = std::array<double, 2>;

// Picks out the two values after the eight slot values, so a tower test need not spell out the
// army.
TowerPair towerValues(const ArmyInput& army) {
    return {army.exactAttack[8], army.exactAttack[9]};
}

// The scenario starts at Avg, so Avg comes back. The Min passed in counts for nothing because the
// side was not yet in Exact.
TEST(ExactButton, FillsTheSlotsFromTheCatalogueAtTheLevelTheArmyHad) {
    BattleScenario scenario;
    scenario.attacker.faction = Faction::Demon;
    scenario.attacker.levels = {1, 1, 1, 1, 1, 1, 2, 1};
    scenario.attacker.exactAttack.fill(77); // leftovers of an earlier visit
    const AttackLevel last = fillExactAttack(scenario, Side::Attacker, AttackLevel::Min);
    EXPECT_EQ(last, AttackLevel::Avg);
    EXPECT_EQ(scenario.attacker.attackLevel, AttackLevel::Exact);
    // None of the 77s may survive, not even in values 8 and 9, which are zero for an attacker.
    EXPECT_EQ(scenario.attacker.exactAttack, (Values{0, 2.5, 3.5, 5, 30, 0, 9, 3, 0, 0}));
    // A tower count of 2 opens no field for the attacker: the expected value is both flags false.
    EXPECT_EQ(editableTowerFields(Side::Attacker, 2), EditableTowerFields{});
}

// The level set on the side, Max, wins over the Avg argument. With no towers built, the last two
// values are zero.
TEST(ExactButton, UsesEachSlotsOwnLevelAtMax) {
    BattleScenario scenario;
    scenario.defender.levels = {3, 3, 3, 3, 3, 3, 3, 3};
    scenario.defender.attackLevel = AttackLevel::Max;
    EXPECT_EQ(fillExactAttack(scenario, Side::Defender, AttackLevel::Avg), AttackLevel::Max);
    EXPECT_EQ(scenario.defender.exactAttack, (Values{0, 8, 10, 12, 55, 2, 9, 5, 0, 0}));
}

// The first press fills the values and the second must not, or the player's figures would be lost.
TEST(ExactButton, PressedAgainKeepsWhatWasTyped) {
    BattleScenario scenario;
    scenario.defender.attackLevel = AttackLevel::Min;
    ASSERT_TRUE(addBuilding(scenario.buildings, BuildingKind::Tower, 3));
    fillExactAttack(scenario, Side::Defender, AttackLevel::Avg);
    scenario.defender.exactAttack[0] = 123;
    scenario.defender.exactAttack[8] = 4567;
    const Values typed = scenario.defender.exactAttack;
    // The side is already in Exact, so the answer is the level passed in. Returning Exact here
    // would lose the level to go back to.
    EXPECT_EQ(fillExactAttack(scenario, Side::Defender, AttackLevel::Min), AttackLevel::Min);
    EXPECT_EQ(scenario.defender.exactAttack, typed);
}

// Starting in Exact makes this a repeated press: 1 to 8 are kept as typed, while 9 and 10 are
// cleared although a tower stands in the scenario's buildings.
TEST(ExactButton, TheAttackerHasNoTowerValuesEvenWhenPressedAgain) {
    BattleScenario scenario;
    ASSERT_TRUE(addBuilding(scenario.buildings, BuildingKind::Tower, 3));
    scenario.attacker.attackLevel = AttackLevel::Exact;
    scenario.attacker.exactAttack = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    fillExactAttack(scenario, Side::Attacker, AttackLevel::Avg);
    EXPECT_EQ(scenario.attacker.exactAttack, (Values{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
}

// Each level-4 tower is worth 7000 at Max. There is room for two tower values only, so the third
// tower must be left out and not written past value 9.
TEST(ExactButton, ThreeDefenderTowersFillOnlyTwoValues) {
    BattleScenario scenario;
    scenario.buildings.set(BuildingKind::Tower, 4, 3); // only a file can hold three
    scenario.defender.attackLevel = AttackLevel::Max;
    fillExactAttack(scenario, Side::Defender, AttackLevel::Avg);
    EXPECT_EQ(towerValues(scenario.defender), (TowerPair{7000, 7000}));
}

// One set of buildings and the values 8 and 9 it should give. The buildings are added in list
// order through addBuilding, so a case must be a set that it accepts.
struct TowerCase {
    std::string name;
    std::vector<std::pair<BuildingKind, int>> buildings;
    int specialisation;
    SiegeInput attackerSiege;
    AttackLevel level;
    TowerPair expected;
};

class ExactTowerValues : public ::testing::TestWithParam<TowerCase> {};

TEST_P(ExactTowerValues, FollowTheTowersInPlaceOrder) {
    const TowerCase& c = GetParam();
    BattleScenario scenario;
    for (const auto& [kind, level] : c.buildings) {
        ASSERT_TRUE(addBuilding(scenario.buildings, kind, level));
    }
    scenario.specialisation = c.specialisation;
    // The siege is the attacker's but can lower the defender's towers, so a defender's fill
    // depends on both sides.
    scenario.attacker.siege = c.attackerSiege;
    scenario.defender.attackLevel = c.level;
    // The defender is not in Exact yet, so the Avg argument has no effect and the case's own level
    // decides.
    fillExactAttack(scenario, Side::Defender, AttackLevel::Avg);
    EXPECT_EQ(towerValues(scenario.defender), c.expected);
}

// Only the weapon and its level differ between these; the remaining figures stay zero.
constexpr SiegeInput kNoSiege{};
constexpr SiegeInput kCatapult1{SiegeWeapon::Catapult, 1, 0, 0, 0, 0, 0};
constexpr SiegeInput kCatapult5{SiegeWeapon::Catapult, 5, 0, 0, 0, 0, 0};
constexpr SiegeInput kBallista3{SiegeWeapon::Ballista, 3, 0, 0, 0, 0, 0};

// A level-4 tower is worth 7000 at Max without a specialisation, as the three-tower test shows,
// and 12250 with specialisation 2, which is 7000 times 1.75. In HigherLevelFirst the level-2 tower
// is added first, yet the level-5 value comes first, and the fortification between them takes no
// value. A magic tower takes none either, so the ordinary tower's 2250 stands in the first place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactTowerValues,
    ::testing::Values(
        TowerCase{
            "NoTowers", {{BuildingKind::Fortification, 7}}, 3, kNoSiege, AttackLevel::Max, {0, 0}},
        TowerCase{"CatapultDropsLevelOneToZero",
                  {{BuildingKind::Tower, 1}},
                  0,
                  kCatapult1,
                  AttackLevel::Max,
                  {0, 0}},
        TowerCase{"CatapultOfLevelFive",
                  {{BuildingKind::Tower, 5}},
                  0,
                  kCatapult5,
                  AttackLevel::Min,
                  {5000, 0}},
        TowerCase{"BallistaDoesNotLower",
                  {{BuildingKind::Tower, 1}},
                  0,
                  kBallista3,
                  AttackLevel::Avg,
                  {650, 0}},
        TowerCase{"SpecialisationTwo",
                  {{BuildingKind::Tower, 4}},
                  2,
                  kNoSiege,
                  AttackLevel::Max,
                  {12250, 0}},
        TowerCase{"SpecialisationThreeDoubles",
                  {{BuildingKind::Tower, 7}},
                  3,
                  kNoSiege,
                  AttackLevel::Max,
                  {50000, 0}},
        TowerCase{"MagicTowersAreNotOrdinary",
                  {{BuildingKind::MagicTower, 7}, {BuildingKind::Tower, 3}},
                  0,
                  kNoSiege,
                  AttackLevel::Avg,
                  {2250, 0}},
        TowerCase{
            "HigherLevelFirst",
            {{BuildingKind::Tower, 2}, {BuildingKind::Fortification, 7}, {BuildingKind::Tower, 5}},
            1,
            kNoSiege,
            AttackLevel::Min,
            {15000, 1650}}),
    test::CaseName());

struct FieldsCase {
    std::string name;
    Side side;
    int towerCount;
    EditableTowerFields expected;
};

class EditableFields : public ::testing::TestWithParam<FieldsCase> {};

// The flags open from the first value on, one per tower, and stop at two even when there are three
// towers.
TEST_P(EditableFields, OnePerDefenderTower) {
    EXPECT_EQ(editableTowerFields(GetParam().side, GetParam().towerCount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditableFields,
    ::testing::Values(FieldsCase{"NoTower", Side::Defender, 0, {false, false}},
                      FieldsCase{"OneTower", Side::Defender, 1, {true, false}},
                      FieldsCase{"TwoTowers", Side::Defender, 2, {true, true}},
                      FieldsCase{"ThreeTowers", Side::Defender, 3, {true, true}},
                      FieldsCase{"Attacker", Side::Attacker, 2, {false, false}}),
    test::CaseName());

// The defender in exact mode with one level-4 tower, "Защитник" 2, entered from "макс".
class BuildingsInExactMode : public ::testing::Test {
  protected:
    // Uses EXPECT_TRUE because GoogleTest's ASSERT macros return from the function and so cannot
    // be used in a constructor.
    BuildingsInExactMode() {
        EXPECT_TRUE(addBuilding(scenario.buildings, BuildingKind::Tower, 4));
        scenario.specialisation = 2;
        scenario.defender.attackLevel = AttackLevel::Max;
        // The defender was at Max, so last becomes Max; the Min argument is not used.
        last = fillExactAttack(scenario, Side::Defender, AttackLevel::Min);
        // The fill gave 12250 here. The 1 is a marker: if it is still there later, nothing
        // recomputed the tower values.
        scenario.defender.exactAttack[8] = 1; // typed by the player
    }
    BattleScenario scenario;
    AttackLevel last = AttackLevel::Avg;
};

// A fortification does not change the number of ordinary towers, so exact mode stays, but the
// typed 1 is overwritten with the computed 12250.
TEST_F(BuildingsInExactMode, AddingAFortificationRewritesTheTowerValues) {
    EXPECT_TRUE(addBuildingFromDialog(scenario, BuildingKind::Fortification, 1, last));
    EXPECT_EQ(scenario.defender.attackLevel, AttackLevel::Exact);
    EXPECT_EQ(towerValues(scenario.defender), (TowerPair{12250, 0}));
}

// A second ordinary tower ends exact mode and brings back the level held in last. This path does
// not recompute, so the typed 1 remains.
TEST_F(BuildingsInExactMode, AddingAnOrdinaryTowerLeavesExactMode) {
    EXPECT_TRUE(addBuildingFromDialog(scenario, BuildingKind::Tower, 6, last));
    EXPECT_EQ(scenario.defender.attackLevel, AttackLevel::Max);
    EXPECT_EQ(towerValues(scenario.defender), (TowerPair{1, 0})); // kept, no longer in use
}

// The same level-6 tower is accepted in the test above; here the magic tower added first makes it
// refused. A false result therefore does not mean that the scenario is unchanged.
TEST_F(BuildingsInExactMode, RefusedTowerStillRewritesTheValues) {
    ASSERT_TRUE(addBuildingFromDialog(scenario, BuildingKind::MagicTower, 1, last));
    // Typed again so that the 12250 below can only come from the refused call.
    scenario.defender.exactAttack[8] = 1;
    EXPECT_FALSE(addBuildingFromDialog(scenario, BuildingKind::Tower, 6, last));
    EXPECT_EQ(scenario.defender.attackLevel, AttackLevel::Exact);
    EXPECT_EQ(towerValues(scenario.defender), (TowerPair{12250, 0}));
}

// Removing even a fortification leaves exact mode, while adding one does not. The value is 12250
// and not the typed 1, so it was recomputed on the way out.
TEST_F(BuildingsInExactMode, RemovingABuildingRecomputesThenLeavesExactMode) {
    ASSERT_TRUE(addBuildingFromDialog(scenario, BuildingKind::Fortification, 1, last));
    scenario.defender.exactAttack[8] = 1;
    EXPECT_TRUE(removeBuildingFromStrip(scenario, 1, last)); // the fortification
    EXPECT_EQ(scenario.defender.attackLevel, AttackLevel::Max);
    EXPECT_EQ(towerValues(scenario.defender), (TowerPair{12250, 0}));
    EXPECT_EQ(placesFor(scenario.buildings).size, 1);
}

// Compares the whole scenario, so the typed 1 and the exact mode must survive as well.
TEST_F(BuildingsInExactMode, ClickingAnEmptyPlaceChangesNothing) {
    const BattleScenario before = scenario;
    EXPECT_FALSE(removeBuildingFromStrip(scenario, 4, last));
    EXPECT_EQ(scenario, before);
}

TEST_F(BuildingsInExactMode, ChoosingASpecialisationLeavesExactMode) {
    chooseSpecialisation(scenario, 3, last);
    EXPECT_EQ(scenario.specialisation, 3);
    EXPECT_EQ(scenario.defender.attackLevel, AttackLevel::Max);
}

// The refresh works on the defender alone, even when both sides are in exact mode.
TEST_F(BuildingsInExactMode, TheAttackersExactValuesAreNotTouched) {
    scenario.attacker.attackLevel = AttackLevel::Exact;
    scenario.attacker.exactAttack[8] = 5;
    refreshExactTowerValues(scenario, last);
    EXPECT_EQ(scenario.attacker.exactAttack[8], 5);
}

// Outside Exact the level passed in is not applied: the defender stays at its initial Avg although
// Max is given.
TEST(BuildingsOutsideExactMode, LeaveTheStoredValuesAndTheAttackLevelAlone) {
    BattleScenario scenario;
    scenario.defender.exactAttack[8] = 3;
    ASSERT_TRUE(addBuildingFromDialog(scenario, BuildingKind::Tower, 4, AttackLevel::Max));
    chooseSpecialisation(scenario, 3, AttackLevel::Max);
    EXPECT_EQ(scenario.defender.attackLevel, AttackLevel::Avg);
    EXPECT_EQ(scenario.defender.exactAttack[8], 3);
}

} // namespace
} // namespace torvik
