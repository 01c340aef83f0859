/*
 * Turns one seed into one complete battle. randomScenario makes a single Dice and passes it by
 * reference through the attacker, the defender, the buildings and, in 60 of 100 cases, the
 * stacking limits, so all parts draw from one stream. The order of draws is therefore part of the
 * result: adding, removing or moving one shifts the numbers that follow, and a seed reported by a
 * failing test then stands for a different battle.
 */
#pragma once
// Battles generated from a seed, with extreme settings: any faction, counts up to a million,
// exact values, siege means, buildings, magic and stacking limits far outside the defaults.

#include "engine/battle_scenario.h"

#include <cstdint>
#include <random>

namespace torvik::test {

// std::mt19937's output is fixed by the standard; the ranges below are ours, so the generated
// battles are the same everywhere.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // The remainder of a division by high + 1, so both 0 and high can come up: an output of 13
    // with high 4 gives 13 % 5 = 3. high must not be negative, since -1 would divide by zero.
    int upTo(int high) {
        return static_cast<int>(engine_() % static_cast<std::uint32_t>(high + 1));
    }
    int between(int low, int high) { return low + upTo(high - low); }
    // upTo(99) gives 0 to 99, so chance(20) holds for 0 to 19, and chance(0) never holds.
    bool chance(int percent) { return upTo(99) < percent; }

  private:
    std::mt19937 engine_;
};

inline void randomArmy(Dice& dice, ArmyInput& army, bool defender) {
    army.faction = static_cast<Faction>(dice.upTo(4));
    // The && skips the second draw for Ruins, so such an army uses up one number fewer from here
    // on.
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
    // A defender stops at the first operand: it gets a ballista without a draw, and only attackers
    // can have a catapult.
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
inline void randomSettings(Dice& dice, EffectSettings& settings) {
    for (int k = 0; k < kEffectKindCount; ++k) {
        const auto kind = static_cast<std::size_t>(k);
        settings.rules[kind] = dice.chance(50) ? StackingRule::Sum : StackingRule::Max;
        if (dice.chance(40)) {
            // Braces evaluate from left to right, so the lower limit is drawn first. The two
            // ranges overlap, so a pair such as {400, -300} with the lower limit above the upper
            // can occur.
            settings.limits[kind] = {dice.between(-99999, 500), dice.between(-500, 99999)};
        }
    }
}

inline BattleScenario randomScenario(std::uint32_t seed) {
    Dice dice(seed);
    BattleScenario scenario;
    scenario.terrain = dice.upTo(8);
    randomArmy(dice, scenario.attacker, false);
    randomArmy(dice, scenario.defender, true);
    scenario.specialisation = dice.upTo(3);
    scenario.pearlDefence = dice.chance(20);
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        scenario.buildings.set(BuildingKind::Fortification, level,
                               dice.chance(30) ? dice.upTo(5) : 0);
    }
    scenario.buildings.set(dice.chance(50) ? BuildingKind::Tower : BuildingKind::MagicTower,
                           dice.between(1, 7), dice.upTo(2));
    // In the other 40 of 100 battles the settings stay as a new BattleScenario holds them.
    if (dice.chance(60)) {
        randomSettings(dice, scenario.settings);
    }
    return scenario;
}

} // namespace torvik::test
