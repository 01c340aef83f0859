#pragma once
// The course of a reported battle round by round, as a chart draws it: what each side's troops
// are worth in money after every round, slot by slot, how near each side came to its retreat
// threshold, and how the battle ended. The troops are valued as the round blocks show them,
// every slot rounded up to whole units. Quiet battles never keep one.

#include "engine/battle_records.h"

#include <array>

namespace torvik {

struct SideCourse {
    // Indexed by round 0..kRoundLimit; round 0 is the state after the pre-battle losses.
    std::array<double, kRoundLimit + 1> value{};
    std::array<SlotArray<double>, kRoundLimit + 1> slotValue{};
    // The losses the retreat test weighs: percent of the troops that went into the fight.
    std::array<double, kRoundLimit + 1> lossPercent{};
    double valueAfterResurrection = 0; // the troops of the resurrection block
    int retreatThreshold = 100;
    Outcome outcome = Outcome::Won;
};

struct BattleCourse {
    int lastRound = 0; // rounds 0..lastRound hold figures
    std::array<SideCourse, 2> sides{};

    const SideCourse& side(Side side) const { return sides[sideIndex(side)]; }
};

// Records round `round` of both sides: their current records, measured against the troops each
// side brought into the fight (`attackerStrength`, `defenderStrength`: total counts).
void recordRound(BattleCourse& course, int round, const BattleContext& context,
                 const SideRecord& attacker, double attackerStrength, const SideRecord& defender,
                 double defenderStrength);

// Records the troops after the resurrection and the battle's outcome.
void recordEnd(BattleCourse& course, const BattleContext& context, const SideRecord& attacker,
               const SideRecord& defender, const BattleResult& result);

} // namespace torvik
