#pragma once
// The engine's plain records: what a battle is played from and what it gives back.
//
// Everything is fixed-size so that a battle can be copied and played without touching the
// heap; the optimiser plays millions of them.

#include "data/game_types.h"
#include "magic/effect_settings.h"
#include "magic/magic_list.h"

#include <array>

namespace torvik {

inline constexpr int kRoundLimit = 20;
inline constexpr int kResurrectionRound = 21;

struct SlotFigures {
    double count = 0;
    double attack = 0;
    double defence = 0; // percentage points taken off the first spread pass
    double health = 0;
    // Healer: units one healer raises; mage: tower damage one mage absorbs;
    // warrior, rider, flyer, archer: pursuit bonus in percent.
    double ability = 0;
    double garrisonAttack = 0; // defender only: average attack after modifiers
};

struct SideRecord {
    std::uint8_t faction = 1; // game code 1..5
    std::uint8_t renegade = 0;
    SlotArray<SlotFigures> slots{};
    double fortificationLosses = 0;
    double fortificationDefence = 0;
    double towerDamage = 0;
    double magicTowerFactor = 0;
    double towerShield = 0;
    double cannotResurrect = 0; // percent, normally at or below zero
    double mageAbsorption = 0;
    double perRoundDamage = 0;
    double ballistaDamage = 0;
    double ballistaShare = 0;

    SlotFigures& slot(int k) { return slots[static_cast<std::size_t>(k - 1)]; }
    const SlotFigures& slot(int k) const { return slots[static_cast<std::size_t>(k - 1)]; }
    double totalCount() const;
};

// Per class the combined effect of every kind, in EffectKind order.
using EffectTotals = SlotArray<std::array<double, kEffectKindCount>>;

struct BattleInput {
    SideRecord attacker;
    SideRecord defender;
    EffectTotals attackerEffects{};
    EffectTotals defenderEffects{};
};

struct BattleContext {
    std::array<int, 2> retreatThreshold{100, 100}; // [attacker, defender], percent
    bool hasFortification = false;
    std::array<int, kBuildingLevelCount> ordinaryTowers{}; // by level 1..7
    std::array<int, kBuildingLevelCount> magicTowers{};
    AttackLevel defenderAttackLevel = AttackLevel::Avg;
    std::array<double, 2> exactTowerAttack{};
    int towerSpecialisationBonus = 0; // percent
    std::array<SiegeInput, 2> siege{};
    std::array<SlotArray<std::uint8_t>, 2> unitLevel{};
    std::array<double, 2> armyValue{};
};

enum class Outcome : std::uint8_t { Won = 1, Lost = 2 };

struct BattleResult {
    std::array<SlotArray<double>, 2> survivors{};
    std::array<Outcome, 2> outcome{Outcome::Won, Outcome::Won};
    std::array<double, 2> survivorValue{};
    std::array<double, 2> lossValue{};
    int roundsPlayed = 0;
};

// The troops of eight counts, summed from zero in slot order as every loss share counts them.
inline double totalOf(const SlotArray<double>& counts) {
    double sum = 0;
    for (double count : counts) {
        sum += count;
    }
    return sum;
}

inline constexpr std::size_t sideIndex(Side side) { return side == Side::Attacker ? 0 : 1; }

} // namespace torvik
