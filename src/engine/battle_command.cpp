/*
 * Plays one battle from a scenario: the heading goes into the cleared report first, because
 * preparation and battle then write to that same report.
 */
#include "engine/battle_command.h"

#include "engine/prepare_battle.h"
#include "engine/run_battle.h"

namespace torvik {

BattleResult fightBattle(const BattleScenario& scenario, Report& report, BattleCourse* course) {
    report.clear();
    report.add("Расчет боя");
    const BattleInput input = prepareBattle(scenario, &report);
    return runBattle(input, makeBattleContext(scenario), &report, course);
}

} // namespace torvik
