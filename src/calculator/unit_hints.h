#pragma once
// The hints of the unit pictures and building places: the figures that count in battle.
// Lines inside a hint are separated by line feed then carriage return; numbers are written in
// the shortest form with the system's decimal separator.

#include "engine/battle_records.h"
#include "engine/battle_scenario.h"
#include "fortifications/building_places.h"

#include <array>
#include <string>

namespace torvik {

inline constexpr const char* kHintLineBreak = "\n\r";

struct UnitHints {
    std::array<SlotArray<std::string>, 2> units; // attacker, defender
    std::array<std::string, kBuildingPlaceCount> places;
    int towerCount = 0; // ordinary towers over all places

    const std::string& unitHint(Side side, int slot) const {
        return units[sideIndex(side)][static_cast<std::size_t>(slot - 1)];
    }
};

// `prepared` is what battle set-up made of `scenario` (its effect totals and the defender's
// garrison attack). While the defender's exact values are in use, single-tower places show the
// ninth and tenth value in turn; a third one shows its table figures as outside exact mode.
UnitHints buildUnitHints(const BattleScenario& scenario, const BattleInput& prepared,
                         const BuildingPlaces& places, char decimalSeparator);

} // namespace torvik
