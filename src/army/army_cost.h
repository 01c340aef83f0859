#pragma once
// Money value and upkeep of an army, as its cost panel shows them.

#include "data/game_types.h"

#include <cstdint>

namespace torvik {

struct ArmyCost {
    double cost = 0;   // sum of weighted prices, not rounded
    double upkeep = 0; // upkeep after the upkeep-level discount, not rounded
};

// 1, 0.9 .. 0.3 for levels 0..7; any other level gives no discount.
double upkeepFactor(std::uint8_t upkeepLevel);

// Each slot's troops valued at their weighted price; `levels` are 1..3.
SlotArray<double> slotCosts(const SlotArray<std::int32_t>& counts, const SlotArray<std::uint8_t>& levels);

// Sums over the slots in slot order; `levels` are 1..3.
ArmyCost computeArmyCost(const SlotArray<std::int32_t>& counts,
                         const SlotArray<std::uint8_t>& levels, std::uint8_t upkeepLevel);

// The army value a battle reads: the cost field's text read back, i.e. the cost rounded up.
double shownArmyValue(double cost);

} // namespace torvik
