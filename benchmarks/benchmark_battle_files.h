#pragma once
// The battle files kept in benchmarks/data for the benchmarks.

#include "engine/battle_scenario.h"

namespace torvik::bench {

// Reads benchmarks/data/`name`; throws with the reader's message if the file is refused.
BattleScenario battleFile(const char* name);

} // namespace torvik::bench
