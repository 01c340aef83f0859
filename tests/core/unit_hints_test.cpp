/*
 * Checks the hint texts for units and for the buildings of the defender, comparing whole strings,
 * with their line breaks and trailing spaces. A test fills two inputs, the scenario (factions,
 * levels, siege, buildings) and the prepared battle (effect totals, garrison), and then builds the
 * hints from both. Most tests write the prepared values directly, which isolates the formatting
 * from battle set-up; one runs the real set-up to check the join between them. Everything has to
 * be set before the hints are built, because a result already taken does not follow later changes.
 */
#include "calculator/unit_hints.h"
#include "engine/prepare_battle.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

// GoogleTest creates a new fixture for each test, so both inputs start from their defaults and
// nothing carries over between tests.
class Hints : public ::testing::Test {
  protected:
    // Overwrites one total of one slot in the prepared input and leaves the scenario alone.
    // Running prepareBattle afterwards would discard it, since that replaces the whole prepared
    // input.
    void setEffect(Side side, int slot, EffectKind kind, double value) {
        EffectTotals& totals =
            side == Side::Attacker ? prepared.attackerEffects : prepared.defenderEffects;
        totals[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(kindIndex(kind))] =
            value;
    }
    // Gives the two figures, count and attack per unit, whose products make up the attack in the
    // magic tower hint.
    void setGarrison(int slot, double count, double garrisonAttack) {
        prepared.defender.slot(slot).count = count;
        prepared.defender.slot(slot).garrisonAttack = garrisonAttack;
    }
    void build(BuildingKind kind, int level, int count = 1) {
        scenario.buildings.set(kind, level, count);
    }
    // Places are worked out from the buildings at the time of the call, whereas the prepared input
    // is used as it stands and is not refreshed from the scenario.
    UnitHints hints(char separator = '.') const {
        return buildUnitHints(scenario, prepared, placesFor(scenario.buildings), separator);
    }
    // Builds all hints again on each call, so a test can change the scenario between two calls and
    // see the effect. The index counts from 0.
    std::string place(int index, char separator = '.') const {
        return hints(separator).places[static_cast<std::size_t>(index)];
    }

    BattleScenario scenario;
    BattleInput prepared;
};

struct UnitCase {
    std::string name;
    Side side;
    Faction faction;
    int slot;
    int level;
    double attack;  // percent
    double defence; // points
    double health;  // percent
    char separator;
    std::string expected;
};

// Hints already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnitHint : public Hints, public ::testing::WithParamInterface<UnitCase> {};

// The figures shown stay those of the catalogue and the change stands beside them: 2-3 with +20%,
// not a recalculated range.
TEST_P(UnitHint, ShowsCatalogueFiguresWithTheChangesInForce) {
    const UnitCase& c = GetParam();
    ArmyInput& army = scenario.army(c.side);
    army.faction = c.faction;
    army.levels[static_cast<std::size_t>(c.slot - 1)] = static_cast<std::uint8_t>(c.level);
    setEffect(c.side, c.slot, EffectKind::Attack, c.attack);
    setEffect(c.side, c.slot, EffectKind::Defence, c.defence);
    setEffect(c.side, c.slot, EffectKind::Health, c.health);
    EXPECT_EQ(hints(c.separator).unitHint(c.side, c.slot), c.expected);
}

// A change of zero, negative zero included, leaves only the two spaces after the figure. Defence
// is different: it is printed even when 0, without a percent sign or a plus. Equal min and max
// collapse into one number, as with the level 1 mage's 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitHint,
    ::testing::Values(
        UnitCase{"RangeAndSignedChanges", Side::Attacker, Faction::Knight, 2, 1, 20, 5, -10, '.',
                 "Атака: 2-3  +20%\n\rЗащита: 5\n\rЗдоровье: 10  -10%"},
        UnitCase{"EqualMinAndMaxShowOneNumberAndZeroShowsNothing", Side::Defender, Faction::Elf, 8,
                 1, 0, 0, 0, '.', "Атака: 3  \n\rЗащита: 0\n\rЗдоровье: 5  "},
        UnitCase{"SystemDecimalSeparator", Side::Attacker, Faction::DarkElf, 6, 3, 12.5, 2.5, 0.25,
                 ',', "Атака: 1-2  +12,5%\n\rЗащита: 2,5\n\rЗдоровье: 20  +0,25%"},
        UnitCase{"NegativeZeroShowsNothing", Side::Defender, Faction::Demon, 7, 3, -0.0, -3, -0.0,
                 '.', "Атака: 11-13  \n\rЗащита: -3\n\rЗдоровье: 1  "},
        UnitCase{"MonsterArcher", Side::Defender, Faction::Ruins, 5, 3, -100, 0, 300, '.',
                 "Атака: 45-55  -100%\n\rЗащита: 0\n\rЗдоровье: 15  +300%"}),
    test::CaseName());

TEST_F(Hints, ExactValuesReplaceTheCatalogueAttackOfThatSideOnly) {
    scenario.attacker.attackLevel = AttackLevel::Exact;
    // Index 1 is slot 2. The defender keeps the range 2-3 for the same slot, as the attack level
    // belongs to one army.
    scenario.attacker.exactAttack[1] = 2.5;
    const UnitHints all = hints(',');
    EXPECT_EQ(all.unitHint(Side::Attacker, 2), "Атака: 2,5  \n\rЗащита: 0\n\rЗдоровье: 10  ");
    EXPECT_EQ(all.unitHint(Side::Defender, 2), "Атака: 2-3  \n\rЗащита: 0\n\rЗдоровье: 10  ");
}

TEST_F(Hints, TakeTheChangesFromBattleSetUp) {
    scenario.terrain = test::kSteppe; // archers -50 %, nobody's home land
    scenario.attacker.faction = Faction::Demon;
    scenario.defender.faction = Faction::Elf;
    test::addMagic(scenario.attacker,
                   {test::magic(0, EffectTarget::Self, 0, EffectStat::Attack, 20)});
    // Has to follow the scenario changes above, because the effect totals are worked out from them
    // here.
    prepared = prepareBattle(scenario, nullptr);
    const UnitHints all = hints();
    EXPECT_EQ(all.unitHint(Side::Attacker, 2), "Атака: 2-3  +20%\n\rЗащита: 0\n\rЗдоровье: 10  ");
    EXPECT_EQ(all.unitHint(Side::Defender, 5), "Атака: 25-35  -50%\n\rЗащита: 0\n\rЗдоровье: 6  ");
}

// The bonus is appended, not added: 90+20 and +4+2 stay separate, so the reader can tell table
// figure from specialisation.
TEST_F(Hints, FortificationShowsTheSpecialisationBonusesRightAfterTheTableFigures) {
    build(BuildingKind::Fortification, 3);
    scenario.specialisation = 2;
    EXPECT_EQ(place(0),
              "Укрепление [3 ур.]\n\rПотери противника: 90+20 войск\n\rЗащита гарнизона: +4+2");
}

TEST_F(Hints, SeveralBuildingsOfAPlaceShowTheirCountOnEachLine) {
    build(BuildingKind::Fortification, 3, 2);
    // Affects the losses line only; the garrison defence beside it stays without a percentage.
    scenario.defender.siege.fortificationLoss = 10;
    EXPECT_EQ(place(0), "Укрепление [3 ур.]  x2\n\rПотери противника: 90 войск +10%   x2\n\rЗащита "
                        "гарнизона: +4  x2");
}

TEST_F(Hints, TwoTowersWithSpecialisation) {
    build(BuildingKind::Tower, 4, 2);
    scenario.specialisation = 1;
    const UnitHints all = hints();
    EXPECT_EQ(all.places[0], "Башня [4 ур.]  x2\n\rАтака: 5000-7000+50%   x2");
    // Counts towers and not places: one place holding two towers gives 2.
    EXPECT_EQ(all.towerCount, 2);
}

// Level 1 minus one is level 0, whose table figures are zero, so the attack reads 0-0 and is not
// left out.
TEST_F(Hints, AttackersCatapultShowsTowersOneLevelLower) {
    build(BuildingKind::Tower, 1);
    scenario.attacker.siege.weaponLevel = 1;
    EXPECT_EQ(place(0), "Башня [0 ур.] [ -1 ур. (катапульта атакующего)]\n\rАтака: 0-0");
}

// The lowering needs both a catapult and a level above 0: a level 4 ballista fails the first
// condition, a level 0 catapult the second.
TEST_F(Hints, AnUnusedCatapultOrABallistaLowersNothing) {
    build(BuildingKind::Tower, 1);
    scenario.attacker.siege = {SiegeWeapon::Ballista, 4, 0, 0, 0, 0, 0};
    EXPECT_EQ(place(0), "Башня [1 ур.]\n\rАтака: 600-700");
    scenario.attacker.siege = {SiegeWeapon::Catapult, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(place(0), "Башня [1 ур.]\n\rАтака: 600-700");
}

struct ModifierCase {
    std::string name;
    std::int32_t defender;
    std::int32_t attacker;
    std::string text;
};

class TowerModifier : public Hints, public ::testing::WithParamInterface<ModifierCase> {};

// The text expected from each case includes its surrounding spaces, so an absent modifier adds
// nothing at all to the line.
TEST_P(TowerModifier, IsTheDefendersFigureLessTheAttackersAtLeastMinusHundred) {
    build(BuildingKind::Tower, 2);
    scenario.defender.siege.towerChange = GetParam().defender;
    scenario.attacker.siege.towerChange = GetParam().attacker;
    EXPECT_EQ(place(0), "Башня [2 ур.]\n\rАтака: 1100-1200" + GetParam().text);
}

// Worked through: 20 - 5 gives +15; 0 - 250 would be -250 and is held at -100; so is -150 - 0; 7 -
// 7 is zero and prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TowerModifier,
    ::testing::Values(ModifierCase{"Raised", 20, 5, " +15% "},
                      ModifierCase{"Lowered", 0, 30, " -30% "},
                      ModifierCase{"LoweredBelowMinusHundred", 0, 250, " -100% "},
                      ModifierCase{"NegativeDefenderFigure", -150, 0, " -100% "},
                      ModifierCase{"Equal", 7, 7, ""}),
    test::CaseName());

// The fortification is built in the same pass as the tower, so its text would show the -10% if the
// modifier were carried over from one place to the next.
TEST_F(Hints, ABuildingWithoutSiegeDifferenceShowsNoModifierAfterOneWithIt) {
    build(BuildingKind::Tower, 5);
    build(BuildingKind::Fortification, 1);
    scenario.attacker.siege.towerChange = 10;
    const UnitHints all = hints();
    EXPECT_EQ(all.places[0], "Башня [5 ур.]\n\rАтака: 10000-12000 -10% ");
    EXPECT_EQ(all.places[1],
              "Укрепление [1 ур.]\n\rПотери противника: 30 войск\n\rЗащита гарнизона: +2");
    // Places without a building hold an empty string, not a heading with zeros.
    for (std::size_t hidden = 2; hidden < all.places.size(); ++hidden) {
        EXPECT_EQ(all.places[hidden], "") << "place " << hidden;
    }
}

// The garrison adds up to 100 * 2.5 + 3 * 7 = 271; times 0.9 that is 243.9, shown as 244. The -10%
// is only displayed, not applied to the number.
TEST_F(Hints, MagicTowerAttackIsTheGarrisonAttackTimesItsFactorRoundedUp) {
    build(BuildingKind::MagicTower, 3);
    setGarrison(2, 100, 2.5);
    setGarrison(5, 3, 7);
    scenario.attacker.siege.magicTowerChange = 10;
    EXPECT_EQ(place(0, ','), "Магическая башня [3 ур.]\n\rкоэффициент: 0,9\n\rАтака: 244 -10% ");
}

// The catapult takes level 3 to 2 even at weapon level 2, so the factor is 0.7 and 271 * 0.7 =
// 189.7 becomes 190. The attack is that of one tower; the pair appears only as x2.
TEST_F(Hints, MagicTowersUnderACatapult) {
    build(BuildingKind::MagicTower, 3, 2);
    setGarrison(2, 100, 2.5);
    setGarrison(5, 3, 7);
    scenario.attacker.siege.weaponLevel = 2;
    EXPECT_EQ(place(0), "Магическая башня [2 ур.] [ -1 ур. (катапульта атакующего)]  x2\n\r"
                        "коэффициент: 0.7  x2\n\rАтака: 190  x2");
    // Magic towers are left out of the tower count, which is for ordinary ones.
    EXPECT_EQ(hints().towerCount, 0);
}

class ExactTowerHints : public Hints {
  protected:
    // Entries 0 to 7 of exactAttack belong to the eight unit slots; 8 and 9 hold the exact attacks
    // of two towers.
    ExactTowerHints() {
        scenario.defender.attackLevel = AttackLevel::Exact;
        scenario.defender.exactAttack[8] = 11000;
        scenario.defender.exactAttack[9] = 2250;
    }
};

// With an exact value the level in brackets disappears from the heading, while the siege modifier
// is still shown.
TEST_F(ExactTowerHints, SingleTowerPlacesTakeTheNinthAndTenthValue) {
    build(BuildingKind::Tower, 5);
    build(BuildingKind::Tower, 3);
    scenario.defender.siege.towerChange = 10;
    const UnitHints all = hints();
    EXPECT_EQ(all.places[0], "Башня \n\rАтака: 11000 +10% ");
    EXPECT_EQ(all.places[1], "Башня \n\rАтака: 2250 +10% ");
    EXPECT_EQ(all.towerCount, 2);
}

// The single place uses up both values, 11000 + 2250 = 13250, so here x2 stands beside a sum,
// unlike the table range, which is for one tower.
TEST_F(ExactTowerHints, APlaceOfTwoTowersShowsBothValuesAdded) {
    build(BuildingKind::Tower, 4, 2);
    EXPECT_EQ(place(0), "Башня   x2\n\rАтака: 13250");
}

// The first two places take the two exact values, so the third falls back to the level 3 table
// range and shows its level again.
TEST_F(ExactTowerHints, AThirdSingleTowerShowsItsTableFigures) {
    build(BuildingKind::Tower, 7); // three towers: only a file can hold them
    build(BuildingKind::Tower, 5);
    build(BuildingKind::Tower, 3);
    const UnitHints all = hints();
    EXPECT_EQ(all.places[2], "Башня [3 ур.]\n\rАтака: 2000-2500");
    EXPECT_EQ(all.towerCount, 3);
}

} // namespace
} // namespace torvik
