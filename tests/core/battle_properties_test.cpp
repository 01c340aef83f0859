// Properties every battle keeps, checked over many generated battles with extreme settings:
// no NaN or infinity in the report, no negative count, loss share or loss value, and the same
// input always gives the same report.

#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace torvik {
namespace {

// std::mt19937's output is fixed by the standard; the ranges below are ours, so the generated
// battles are the same everywhere.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int upTo(int high) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(high + 1)); }
    int between(int low, int high) { return low + upTo(high - low); }
    bool chance(int percent) { return upTo(99) < percent; }

private:
    std::mt19937 engine_;
};

void randomArmy(Dice& dice, ArmyInput& army, bool defender) {
    army.faction = static_cast<Faction>(dice.upTo(4));
    army.renegade = army.faction != Faction::Ruins && dice.chance(20);
    army.retreatThreshold = dice.chance(50) ? 100 : dice.between(50, 100);
    army.attackLevel = static_cast<AttackLevel>(dice.between(1, 4));
    const int scale = dice.chance(30) ? 1000000 : 5000;
    for (int k = 0; k < kSlotCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        army.counts[slot] = dice.chance(25) ? 0 : dice.upTo(scale);
        army.levels[slot] = static_cast<std::uint8_t>(dice.between(1, 3));
        army.exactAttack[slot] = dice.upTo(9999999) / (dice.chance(50) ? 1.0 : 7.0);
    }
    army.exactAttack[8] = dice.upTo(50000);
    army.exactAttack[9] = dice.upTo(50000);
    army.siege.weapon = defender || dice.chance(50) ? SiegeWeapon::Ballista : SiegeWeapon::Catapult;
    army.siege.weaponLevel = static_cast<std::uint8_t>(dice.upTo(5));
    army.siege.trojanHorse = static_cast<std::uint8_t>(dice.upTo(5));
    army.siege.fortificationLoss = dice.upTo(9999);
    army.siege.magicTowerChange = dice.upTo(9999);
    army.siege.towerChange = dice.upTo(9999);
    army.siege.perRound = dice.upTo(99999);
    const int entries = dice.upTo(12);
    for (int i = 0; i < entries; ++i) {
        MagicEntry entry;
        entry.terrain = static_cast<std::uint8_t>(dice.upTo(9));
        entry.target = static_cast<std::uint8_t>(dice.between(1, 3));
        entry.unitClass = static_cast<std::uint8_t>(dice.upTo(8));
        entry.stat = static_cast<std::uint8_t>(dice.between(1, 10));
        entry.amount = dice.chance(20) ? 999999 : dice.upTo(300);
        army.magic.add(entry);
    }
}

// Limits a player may type into the parameters dialog, far outside the defaults.
void randomSettings(Dice& dice, EffectSettings& settings) {
    for (int k = 0; k < kEffectKindCount; ++k) {
        const auto kind = static_cast<std::size_t>(k);
        settings.rules[kind] = dice.chance(50) ? StackingRule::Sum : StackingRule::Max;
        if (dice.chance(40)) {
            settings.limits[kind] = {dice.between(-99999, 500), dice.between(-500, 99999)};
        }
    }
}

BattleScenario randomScenario(std::uint32_t seed) {
    Dice dice(seed);
    BattleScenario scenario;
    scenario.terrain = dice.upTo(8);
    randomArmy(dice, scenario.attacker, false);
    randomArmy(dice, scenario.defender, true);
    scenario.specialisation = dice.upTo(3);
    scenario.pearlDefence = dice.chance(20);
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        scenario.buildings.set(BuildingKind::Fortification, level, dice.chance(30) ? dice.upTo(5) : 0);
    }
    scenario.buildings.set(dice.chance(50) ? BuildingKind::Tower : BuildingKind::MagicTower,
                           dice.between(1, 7), dice.upTo(2));
    if (dice.chance(60)) {
        randomSettings(dice, scenario.settings);
    }
    return scenario;
}

bool mentionsNonNumber(const std::string& text) {
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

TEST(BattleProperties, NoNonNumbersAndNothingNegativeOverGeneratedBattles) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        const BattleScenario scenario = randomScenario(seed);
        Report report;
        const BattleResult result = fightBattle(scenario, report);
        const std::string text = report.text();
        ASSERT_FALSE(mentionsNonNumber(text)) << "seed " << seed << "\n" << text;
        EXPECT_EQ(text.find("потери: -"), std::string::npos) << "seed " << seed;
        EXPECT_EQ(text.find(",  -"), std::string::npos) << "seed " << seed << "\n" << text;
        for (std::size_t side = 0; side < 2; ++side) {
            for (double count : result.survivors[side]) {
                ASSERT_TRUE(std::isfinite(count) && count >= 0) << "seed " << seed;
            }
            EXPECT_TRUE(std::isfinite(result.lossValue[side])) << "seed " << seed;
            EXPECT_GE(result.lossValue[side], 0) << "seed " << seed;
        }
    }
}

TEST(BattleProperties, TheSameBattleTwiceGivesTheSameReport) {
    for (std::uint32_t seed = 1000; seed < 1020; ++seed) {
        const BattleScenario scenario = randomScenario(seed);
        Report first;
        Report second;
        fightBattle(scenario, first);
        fightBattle(scenario, second);
        EXPECT_EQ(first.lines(), second.lines()) << "seed " << seed;
    }
}

} // namespace
} // namespace torvik
