#pragma once
// The battle driver: pre-battle losses, up to twenty rounds, the outcome, resurrection,
// the return of units that stood aside, and the rating and experience lines.

#include "engine/battle_records.h"

namespace torvik {

class Report;

// Plays one battle. `report` receives the battle's lines after the preamble; pass nullptr for
// quiet mode, in which nothing is written and nothing is allocated.
BattleResult runBattle(const BattleInput& input, const BattleContext& context,
                       Report* report);

} // namespace torvik
