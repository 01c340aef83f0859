#pragma once
// Battle set-up: turns the scenario into the engine's input, writing the report's preamble
// (terrain bonus, home land, faction penalty and both magic sections).

#include "engine/battle_records.h"
#include "engine/battle_scenario.h"
#include "text/report.h"

namespace torvik {

// Figures for both sides from the catalogue, buildings, terrain and magic. Appends the preamble
// to `report` unless it is null.
BattleInput prepareBattle(const BattleScenario& scenario, Report* report);

// What the driver reads besides the prepared input.
BattleContext makeBattleContext(const BattleScenario& scenario);

} // namespace torvik
