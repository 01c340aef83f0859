#pragma once
// Resurrection after a battle: surviving healers raise fallen units one slot at a time.

#include "engine/battle_records.h"

namespace torvik {

// Raises units of `side` towards `fighting` (its strength before the first round) pass by pass:
// each pass raises one unit in every slot still missing units, in slot order, while capacity
// lasts and the loss share stays above what the side's healers may not raise. Counts must be
// whole numbers. Whole passes are taken in bulk, so the cost does not grow with the capacity.
void resurrect(SideRecord& side, const SideRecord& fighting);

} // namespace torvik
