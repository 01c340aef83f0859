#pragma once
// The battle driver: pre-battle losses, up to twenty rounds, the outcome, resurrection,
// the return of units that stood aside, and the rating and experience lines.

#include "engine/battle_records.h"

namespace torvik {

class Report;
struct BattleCourse;

// Plays one battle. `report` receives the battle's lines after the preamble; pass nullptr for
// quiet mode, in which nothing is written and nothing is allocated. A reported battle also
// records its course round by round into `course` when one is given.
BattleResult runBattle(const BattleInput& input, const BattleContext& context,
                       Report* report, BattleCourse* course = nullptr);

} // namespace torvik
