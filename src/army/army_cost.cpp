/*
 * Prices an army slot by slot from the unit catalogue, where the class is the slot index plus one
 * and the level picks the economy entry. Cost and upkeep stay unrounded sums; rounding up happens
 * only in shownArmyValue.
 */
#include "army/army_cost.h"

#include "data/unit_catalogue.h"
#include "text/number_format.h"

#include <cmath>
#include <string>

namespace torvik {
namespace {

double troopsValue(std::int32_t count, const UnitEconomy& economy) { return count * economy.weightedPrice; }

} // namespace

double upkeepFactor(std::uint8_t upkeepLevel) {
    static constexpr double kFactors[] = {1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3};
    // The bound check keeps a level of 8 or more from reading past the table.
    return upkeepLevel < std::size(kFactors) ? kFactors[upkeepLevel] : 1.0;
}

SlotArray<double> slotCosts(const SlotArray<std::int32_t>& counts, const SlotArray<std::uint8_t>& levels) {
    SlotArray<double> costs{};
    for (int k = 0; k < kSlotCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        costs[slot] = troopsValue(counts[slot], unitEconomy(static_cast<UnitClass>(k + 1), levels[slot]));
    }
    return costs;
}

ArmyCost computeArmyCost(const SlotArray<std::int32_t>& counts,
                         const SlotArray<std::uint8_t>& levels, std::uint8_t upkeepLevel) {
    ArmyCost result;
    for (int k = 0; k < kSlotCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const UnitEconomy& economy = unitEconomy(static_cast<UnitClass>(k + 1), levels[slot]);
        result.cost += troopsValue(counts[slot], economy);
        result.upkeep += counts[slot] * economy.upkeep;
    }
    // The discount applies once, to the whole sum, and leaves the cost alone: an upkeep of 200 at
    // level 3 becomes 140.
    result.upkeep *= upkeepFactor(upkeepLevel);
    return result;
}

double shownArmyValue(double cost) {
    // Below 10^15 the grouped text holds exactly the digits of the cost rounded up, so reading
    // it back gives the ceiling; the optimiser asks for this for every candidate.
    if (cost >= 0 && cost < 1e15) {
        return std::ceil(cost);
    }
    return parseWholeNumber(stripGroupMarks(formatGrouped(cost)));
}

} // namespace torvik
