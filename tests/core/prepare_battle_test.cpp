/*
 * Checks how a scenario is folded into the figures the battle engine works with, before a round is
 * fought. prepareBattle turns terrain, factions, buildings, siege settings and magic into per-slot
 * attack, defence, health and ability for both sides, and writes its explanations to a report when
 * it is given one. makeBattleContext reads what applies to the battle as a whole, such as tower
 * counts, army values and retreat thresholds. Slots are numbered from 1 through slot() and level()
 * but from 0 in the levels and counts arrays, so levels[4] belongs to slot 5.
 */
#include "data/unit_catalogue.h"
#include "engine/prepare_battle.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace torvik {
namespace {

using test::setCounts;

bool contains(const Report& report, const std::string& line) {
    const auto& lines = report.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::string kAttackerHome = "  Атакующая армия 1: ландшафт добавляет 25 защиты.";
const std::string kDefenderHome = "  Защищающаяся армия 1: ландшафт добавляет 25 защиты.";
const std::string kAlliedPenalty =
    "  Атакующая армия 1: Нападение на представителя своей фракции, урон армии уменьшен на 25%.";
const std::string kSameRacePenalty =
    "  Атакующая армия 1: Нападение на представителя своей расы, урон армии уменьшен на 50%.";

struct FactionCase {
    const char* name;
    Faction attacker;
    Faction defender;
    bool attackerRenegade;
    bool defenderRenegade;
    int terrain;
    bool attackerHome;
    bool defenderHome;
    // Signed percentage: -25 for an allied faction, -50 for the same one, 0 for no penalty. The
    // test also derives from it which of the two penalty lines must appear.
    double attackPercent; // situation effect on the attacker
};

class FactionAndHomeLand : public ::testing::TestWithParam<FactionCase> {};

TEST_P(FactionAndHomeLand, WritesTheLinesAndChangesTheFigures) {
    const FactionCase& c = GetParam();
    BattleScenario scenario;
    scenario.terrain = c.terrain;
    scenario.attacker.faction = c.attacker;
    scenario.defender.faction = c.defender;
    scenario.attacker.renegade = c.attackerRenegade;
    scenario.defender.renegade = c.defenderRenegade;
    scenario.attacker.monsterLevel = 6;
    setCounts(scenario.attacker, {0, 100});
    if (c.attacker == Faction::Ruins) {
        test::setLevels(scenario.attacker, 3);
    }

    Report report;
    const BattleInput input = prepareBattle(scenario, &report);

    // Comparing contains() with a flag checks both directions: an expected line must be there and
    // an unexpected one must be missing.
    EXPECT_EQ(contains(report, kAttackerHome), c.attackerHome);
    EXPECT_EQ(contains(report, kDefenderHome), c.defenderHome);
    EXPECT_EQ(contains(report, kAlliedPenalty), c.attackPercent == -25);
    EXPECT_EQ(contains(report, kSameRacePenalty), c.attackPercent == -50);
    const double baseAttack =
        unitStats(c.attacker, UnitClass::Warrior, scenario.attacker.level(2)).attackAvg;
    // The penalty is a share of the base attack of slot 2 at its own level: a base of 8 at -25
    // would give 8 - 2 = 6.
    EXPECT_DOUBLE_EQ(input.attacker.slot(2).attack, baseAttack + baseAttack * c.attackPercent / 100);
    EXPECT_EQ(input.attacker.slot(2).defence, c.attackerHome ? 25 : 0);
    EXPECT_EQ(input.defender.slot(2).defence, c.defenderHome ? 25 : 0);
}

// Renegade status works differently on each side. A renegade defender lifts the attacker's
// penalty, while a renegade attacker keeps the same-race penalty and loses the home bonus, which
// the defending Knight still gets on the same land. Ruins get no home bonus there but do pay the
// same-race penalty.
INSTANTIATE_TEST_SUITE_P(
    Preamble, FactionAndHomeLand,
    ::testing::Values(
        FactionCase{"KnightAttacksElfAtHome", Faction::Knight, Faction::Elf, false, false,
                    test::kHolyLand, true, false, -25},
        FactionCase{"RenegadeDefenderCancelsThePenalty", Faction::Knight, Faction::Elf, false, true,
                    test::kHolyLand, true, false, 0},
        FactionCase{"KnightAttacksKnightAway", Faction::Knight, Faction::Knight, false, false,
                    test::kSteppe, false, false, -50},
        FactionCase{"RenegadeAttackerKeepsThePenaltyButLosesHome", Faction::Knight, Faction::Knight,
                    true, false, test::kHolyLand, false, true, -50},
        FactionCase{"RuinsAgainstRuins", Faction::Ruins, Faction::Ruins, false, false,
                    test::kHolyLand, false, false, -50},
        FactionCase{"DemonAttacksDarkElf", Faction::Demon, Faction::DarkElf, false, false,
                    test::kSteppe, false, false, -25},
        FactionCase{"ElfDefendsItsForests", Faction::Demon, Faction::Elf, false, false,
                    test::kMagicForests, false, true, 0}),
    test::CaseName());

TEST(TerrainBonus, MountainsHalveWarriorsAndRaiseFlyersOnBothSides) {
    BattleScenario scenario;
    scenario.terrain = test::kMountains;
    scenario.attacker.faction = Faction::Elf; // no penalty against a Demon defender
    scenario.defender.faction = Faction::Demon;
    for (ArmyInput* army : {&scenario.attacker, &scenario.defender}) {
        army->levels[1] = 2; // warrior attack 5
        army->levels[3] = 2; // flyer attack 9
    }
    Report report;
    const BattleInput input = prepareBattle(scenario, &report);
    // Mountains act on the class, not the side: 5 x 0.5 = 2.5 and 9 x 1.5 = 13.5 come out the same
    // for both armies, and the report names each class once.
    EXPECT_DOUBLE_EQ(input.attacker.slot(2).attack, 2.5);
    EXPECT_DOUBLE_EQ(input.attacker.slot(4).attack, 13.5);
    EXPECT_DOUBLE_EQ(input.defender.slot(2).attack, 2.5);
    EXPECT_DOUBLE_EQ(input.defender.slot(4).attack, 13.5);
    const std::vector<std::string> expected = {"", "  Бонус террайна: Горы.", "Воин наносит половину урона.",
                                               "Летающий наносит в полтора раза больше урона.", ""};
    EXPECT_EQ(std::vector<std::string>(report.lines().begin(), report.lines().begin() + 5), expected);
}

TEST(TerrainBonus, UndergroundHalvesMercenariesWithOneLine) {
    BattleScenario scenario;
    scenario.terrain = test::kUnderground;
    scenario.attacker.faction = Faction::Elf;
    scenario.defender.faction = Faction::Demon;
    Report report;
    const BattleInput input = prepareBattle(scenario, &report);
    EXPECT_DOUBLE_EQ(input.attacker.slot(7).attack, 2); // 4 at "средн", halved
    const std::vector<std::string> expected = {"", "  Бонус террайна: Подземелье.",
                                               "Наёмник наносит половину урона.", ""};
    EXPECT_EQ(report.lines(), expected);
}

TEST(Fortification, SpecialisationCountsOncePerLevelWithBuildings) {
    BattleScenario scenario;
    scenario.terrain = test::kSteppe;
    scenario.buildings.set(BuildingKind::Fortification, 3, 2);
    scenario.buildings.set(BuildingKind::Fortification, 5, 1);
    scenario.specialisation = 3;
    const BattleInput input = prepareBattle(scenario, nullptr);
    // The specialisation's 30 is added once for level 3 despite its two buildings and once for
    // level 5: 180 + 30 + 150 + 30 = 390. The defence follows the same rule: 8 + 3 + 6 + 3 = 20.
    EXPECT_EQ(input.defender.fortificationLosses, 2 * 90 + 30 + 1 * 150 + 30);
    EXPECT_EQ(input.defender.fortificationDefence, 2 * 4 + 3 + 1 * 6 + 3);
    // The defence reaches every defender slot, up to the defence maximum of 50.
    EXPECT_EQ(input.defender.slot(1).defence, 20);
    EXPECT_EQ(input.attacker.slot(1).defence, 0);
}

TEST(Fortification, AttackerReductionBeyondTheDefenderBonusStopsAtNothing) {
    BattleScenario scenario;
    scenario.buildings.set(BuildingKind::Fortification, 1, 1);
    scenario.attacker.siege.fortificationLoss = 150;
    scenario.defender.siege.fortificationLoss = 20;
    // The attacker's reduction and the defender's bonus are summed as percentages: 20 - 150 = -130
    // would take the losses below zero, so the result is held at 0.
    EXPECT_EQ(prepareBattle(scenario, nullptr).defender.fortificationLosses, 0);

    scenario.attacker.siege.fortificationLoss = 10;
    scenario.defender.siege.fortificationLoss = 60; // +50 %
    // 60 - 10 leaves +50 %, and the base of 30 for one level 1 building becomes 45.
    EXPECT_EQ(prepareBattle(scenario, nullptr).defender.fortificationLosses, 45);
}

TEST(SiegeFigures, BallistaByLevelAndPerRoundDamage) {
    BattleScenario scenario;
    scenario.attacker.siege.weapon = SiegeWeapon::Ballista;
    scenario.attacker.siege.weaponLevel = 3;
    scenario.attacker.siege.perRound = 777;
    scenario.defender.siege.weaponLevel = 0;
    const BattleInput input = prepareBattle(scenario, nullptr);
    // Damage and share follow from the weapon level, while the per-round damage is passed on as
    // typed. The defender's level 0 yields no ballista.
    EXPECT_EQ(input.attacker.ballistaDamage, 15000);
    EXPECT_DOUBLE_EQ(input.attacker.ballistaShare, 0.06);
    EXPECT_EQ(input.attacker.perRoundDamage, 777);
    EXPECT_EQ(input.defender.ballistaDamage, 0);
    EXPECT_EQ(input.defender.ballistaShare, 0);

    scenario.attacker.siege.weapon = SiegeWeapon::Catapult; // acts through the towers instead
    EXPECT_EQ(prepareBattle(scenario, nullptr).attacker.ballistaDamage, 0);
}

TEST(PearlDefence, StartsFromTheDefenceMaximumThenHomeLandAndSkillsAddUpToTheCap) {
    BattleScenario scenario;
    scenario.terrain = test::kMagicForests;
    scenario.attacker.faction = Faction::Demon;
    scenario.defender.faction = Faction::Elf; // at home: +25
    scenario.pearlDefence = true;
    scenario.buildings.set(BuildingKind::Fortification, 7, 1); // replaced by the pearl defence
    // This skill raises the cap rather than the defence itself, so without it the same sum of 75
    // would stop at 50.
    test::addMagic(scenario.defender,
                   {test::magic(0, EffectTarget::Self, 0, EffectStat::MaxDefence, 20)});
    const BattleInput input = prepareBattle(scenario, nullptr);
    // 50 + 25 = 75, capped at 50 + 20 = 70.
    EXPECT_EQ(input.defenderEffects[0][kindIndex(EffectKind::Defence)], 70);
    EXPECT_EQ(input.defender.slot(5).defence, 70);
}

TEST(ExactAttack, DefenderStrikesWithTypedValuesButFeedsTowersFromTheAverage) {
    BattleScenario scenario;
    scenario.attacker.faction = Faction::Elf;
    scenario.defender.faction = Faction::Demon;
    scenario.terrain = test::kSteppe; // riders +50 %, archers -50 %
    scenario.defender.attackLevel = AttackLevel::Exact;
    // The first eight values belong to slots 1 to 8 and the last two to the towers. Terrain still
    // changes the typed slot values, but 900 and 800 reach the context unchanged.
    scenario.defender.exactAttack = {1, 2, 3, 4, 10, 6, 7, 8, 900, 800};
    scenario.defender.levels[4] = 3;
    const BattleInput input = prepareBattle(scenario, nullptr);
    EXPECT_DOUBLE_EQ(input.defender.slot(5).attack, 5);        // 10 - 50 %
    // The garrison figure takes the class average for level 3, so the typed 10 must not leak into
    // it: 50 x 0.5 = 25.
    EXPECT_DOUBLE_EQ(input.defender.slot(5).garrisonAttack, 25); // archer level 3 average 50, -50 %
    EXPECT_DOUBLE_EQ(input.defender.slot(3).attack, 4.5);      // 3 + 50 %
    const BattleContext context = makeBattleContext(scenario);
    EXPECT_EQ(context.defenderAttackLevel, AttackLevel::Exact);
    EXPECT_EQ(context.exactTowerAttack[0], 900);
    EXPECT_EQ(context.exactTowerAttack[1], 800);
}

TEST(Folding, AbilitiesFollowTheirClasses) {
    BattleScenario scenario;
    scenario.attacker.faction = Faction::DarkElf;
    scenario.defender.faction = Faction::Knight;
    scenario.terrain = test::kSteppe;
    test::setLevels(scenario.attacker, 3);
    // The third argument picks the slot, and 0 addresses the army as a whole. Self effects stay
    // with the caster, while the defender's Enemy effect below ends up in the attacker's record.
    test::addMagic(scenario.attacker,
                   {test::magic(0, EffectTarget::Self, 0, EffectStat::Pursuit, 30),
                    test::magic(0, EffectTarget::Self, 6, EffectStat::Healing, 50),
                    test::magic(0, EffectTarget::Self, 8, EffectStat::MageAbsorbTower, 40),
                    test::magic(0, EffectTarget::Self, 8, EffectStat::MageAbsorbMain, 7),
                    test::magic(0, EffectTarget::Self, 0, EffectStat::Health, 20)});
    test::addMagic(scenario.defender,
                   {test::magic(0, EffectTarget::Enemy, 6, EffectStat::NoResurrect, 35)});
    const BattleInput input = prepareBattle(scenario, nullptr);
    const SideRecord& a = input.attacker;
    // Pursuit becomes the ability of slots 2 to 5, while slots 1, 6 and 8 keep other abilities
    // even though the effect addressed the whole army.
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(a.slot(k).ability, 30) << "slot " << k;
    }
    EXPECT_DOUBLE_EQ(a.slot(6).ability, 3 * 1.5);
    // The two absorption stats part here: the tower one raises the mage's ability by 40 %, from 60
    // to 84, and the main one goes into mageAbsorption as a plain figure.
    EXPECT_DOUBLE_EQ(a.slot(8).ability, 60 * 1.4);
    EXPECT_EQ(a.slot(1).ability, 50); // carriers keep the catalogue figure
    EXPECT_EQ(a.mageAbsorption, 7);
    EXPECT_EQ(a.cannotResurrect, -35);
    EXPECT_DOUBLE_EQ(a.slot(3).health, 35 + 35 * 20 / 100.0);
}

TEST(Folding, HealthTakenToNothingStaysPositive) {
    BattleScenario scenario;
    // The lower limit is widened so that the effects can add up: slot 3 loses 200 % and the other
    // slots 100 %, which by plain percentage arithmetic would leave zero or less.
    scenario.settings.limits[kindIndex(EffectKind::Health)].lo = -500;
    test::addMagic(scenario.defender,
                   {test::magic(0, EffectTarget::Enemy, 0, EffectStat::Health, 100),
                    test::magic(0, EffectTarget::Enemy, 3, EffectStat::Health, 100)});
    const BattleInput input = prepareBattle(scenario, nullptr);
    for (const SlotFigures& slot : input.attacker.slots) {
        EXPECT_GT(slot.health, 0);
    }
}

TEST(BattleContext, ReadsBuildingsSiegeAndTheShownArmyValue) {
    BattleScenario scenario;
    setCounts(scenario.attacker, {10, 0, 0, 0, 3});
    scenario.attacker.levels[4] = 3; // archers 1013 each
    scenario.attacker.retreatThreshold = 70;
    scenario.buildings.set(BuildingKind::Tower, 5, 1);
    scenario.buildings.set(BuildingKind::MagicTower, 2, 1);
    scenario.specialisation = 2;
    const BattleContext context = makeBattleContext(scenario);
    // 10 x 78 + 3 x 1013 = 3819. Index 0 is the attacker and 1 the defender, whose threshold of
    // 100 below is the default.
    EXPECT_EQ(context.armyValue[0], 10 * 78 + 3 * 1013);
    EXPECT_EQ(context.retreatThreshold[0], 70);
    EXPECT_EQ(context.retreatThreshold[1], 100);
    EXPECT_FALSE(context.hasFortification);
    // Tower arrays are indexed by level minus one: level 5 is at 4 and level 2 at 1.
    EXPECT_EQ(context.ordinaryTowers[4], 1);
    EXPECT_EQ(context.magicTowers[1], 1);
    EXPECT_EQ(context.towerSpecialisationBonus, 75);
    EXPECT_EQ(context.siege[1].weapon, SiegeWeapon::Ballista);
}

} // namespace
} // namespace torvik
