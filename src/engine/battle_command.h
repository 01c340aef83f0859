#pragma once
// "Расчет боя": one whole battle from the scenario, with its full report.

#include "engine/battle_course.h"
#include "engine/battle_records.h"
#include "engine/battle_scenario.h"
#include "text/report.h"

namespace torvik {

// Clears `report`, writes "Расчет боя", the preamble and the battle, and returns the result;
// `course`, when given, receives the battle round by round.
BattleResult fightBattle(const BattleScenario& scenario, Report& report, BattleCourse* course = nullptr);

} // namespace torvik
