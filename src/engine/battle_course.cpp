/*
 * Turns both sides' records into chart figures, one set for each recorded round and a closing set
 * for the end. The same helpers serve attacker and defender, and index 0 is the attacker in the
 * course, the context and the result alike.
 */
#include "engine/battle_course.h"

#include "army/army_cost.h"
#include "engine/losses.h"

#include <cmath>

namespace torvik {
namespace {

// The counts a round block shows: each slot rounded up to whole units.
SlotArray<std::int32_t> shownCounts(const SideRecord& side) {
    // A slot holding 12.3 units counts as 13 and one holding 0.1 as 1, while an empty slot stays
    // 0.
    SlotArray<std::int32_t> counts{};
    for (int k = 1; k <= kSlotCount; ++k) {
        counts[static_cast<std::size_t>(k - 1)] = static_cast<std::int32_t>(std::ceil(side.slot(k).count));
    }
    return counts;
}

double shownValue(const SideRecord& side, const SlotArray<std::uint8_t>& levels) {
    return computeArmyCost(shownCounts(side), levels, 0).cost;
}

// `round` indexes arrays of kRoundLimit + 1 entries, so it must lie in 0..20.
void recordSide(SideCourse& course, int round, const SideRecord& side, double strength,
                const SlotArray<std::uint8_t>& levels) {
    const auto index = static_cast<std::size_t>(round);
    const SlotArray<std::int32_t> counts = shownCounts(side);
    course.value[index] = computeArmyCost(counts, levels, 0).cost;
    course.slotValue[index] = slotCosts(counts, levels);
    // Uses the unrounded total, unlike the money values above, so the percentage can rise in a
    // round that leaves the value unchanged.
    course.lossPercent[index] = lossPercent(strength, side.totalCount());
}

} // namespace

void recordRound(BattleCourse& course, int round, const BattleContext& context,
                 const SideRecord& attacker, double attackerStrength, const SideRecord& defender,
                 double defenderStrength) {
    course.lastRound = round;
    recordSide(course.sides[0], round, attacker, attackerStrength, context.unitLevel[0]);
    recordSide(course.sides[1], round, defender, defenderStrength, context.unitLevel[1]);
}

// Expects records already updated by the resurrection. It leaves the per-round arrays and
// lastRound as recordRound set them.
void recordEnd(BattleCourse& course, const BattleContext& context, const SideRecord& attacker,
               const SideRecord& defender, const BattleResult& result) {
    const SideRecord* records[] = {&attacker, &defender};
    for (std::size_t side = 0; side < 2; ++side) {
        SideCourse& sideCourse = course.sides[side];
        sideCourse.valueAfterResurrection = shownValue(*records[side], context.unitLevel[side]);
        sideCourse.retreatThreshold = context.retreatThreshold[side];
        sideCourse.outcome = result.outcome[side];
    }
}

} // namespace torvik
