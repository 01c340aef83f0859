#pragma once
// Resurrection after a battle: surviving healers raise fallen units one slot at a time.

#include "engine/battle_records.h"

namespace torvik {

// Raises units of `counts` towards `fighting` (the side's strength before the first round) pass
// by pass: each pass raises one unit in every slot still missing units, in slot order, while
// capacity lasts and the loss share stays above what the side's healers may not raise
// (`cannotResurrect` percent of it). `fightingTotal` is fighting's total, summed in slot order;
// `healerAbility` is the units one healer raises. Counts must be whole numbers. Runs of passes
// with the same slots missing are taken at once, so the cost does not grow with the capacity.
void resurrect(SlotArray<double>& counts, const SlotArray<double>& fighting, double fightingTotal,
               double healerAbility, double cannotResurrect);

// The same on whole records: `side` after the battle, `fighting` before the first round.
void resurrect(SideRecord& side, const SideRecord& fighting);

} // namespace torvik
