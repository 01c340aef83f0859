#pragma once
// Small builders for battle scenarios used across the core tests.

#include "engine/battle_scenario.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace torvik::test {

inline MagicEntry magic(int terrain, EffectTarget target, int unitClass, EffectStat stat, int amount) {
    MagicEntry entry;
    entry.terrain = static_cast<std::uint8_t>(terrain);
    entry.target = static_cast<std::uint8_t>(target);
    entry.unitClass = static_cast<std::uint8_t>(unitClass);
    entry.stat = static_cast<std::uint8_t>(stat);
    // The flag comes from the target alone and amount is stored as given: an Enemy entry of 10
    // holds amount 10 with negative 1.
    entry.negative = target == EffectTarget::Enemy ? 1 : 0;
    entry.amount = amount;
    entry.absolute = stat == EffectStat::Defence || stat == EffectStat::MageAbsorbMain ||
                             stat == EffectStat::MaxDefence
                         ? 1
                         : 0;
    return entry;
}

inline void addMagic(ArmyInput& army, std::initializer_list<MagicEntry> entries) {
    for (const MagicEntry& entry : entries) {
        army.magic.add(entry);
    }
}

// Fills from slot 0; slots past the end of the list keep their counts. The list must not be longer
// than army.counts.
inline void setCounts(ArmyInput& army, std::initializer_list<std::int32_t> counts) {
    std::size_t slot = 0;
    for (std::int32_t count : counts) {
        army.counts[slot++] = count;
    }
}

inline void setLevels(ArmyInput& army, int level) {
    army.levels.fill(static_cast<std::uint8_t>(level));
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// Terrain indices of the main window's list.
inline constexpr int kHolyLand = 0;
inline constexpr int kMagicForests = 1;
inline constexpr int kMountains = 4;
inline constexpr int kDesert = 5;
inline constexpr int kSteppe = 7;
inline constexpr int kUnderground = 8;

// Small armies on the steppe, so that an optimiser's search at step 1 stays short even under the
// race detector.
inline BattleScenario optimiserSkirmish() {
    BattleScenario scenario;
    scenario.terrain = kSteppe;
    setCounts(scenario.attacker, {14, 30, 12, 9, 25, 6, 5, 4});
    scenario.defender.faction = Faction::Elf;
    setCounts(scenario.defender, {0, 35, 15, 0, 28, 5, 0, 3});
    return scenario;
}

} // namespace torvik::test
