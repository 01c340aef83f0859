/*
 * Turns a finished battle into the numbers and short Russian texts shown after it. battleFigures
 * takes each army's value from a context it builds anew from the scenario and the rest from the
 * result, so both arguments must belong to the same battle; playBattle ensures that by fighting
 * the scenario itself and passing both on. The text functions read only finished figures.
 */
#include "calculator/battle_figures.h"

#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {

BattleFigures battleFigures(const BattleScenario& scenario, const BattleResult& result) {
    BattleFigures battle;
    const BattleContext context = makeBattleContext(scenario);
    for (std::size_t side = 0; side < battle.sides.size(); ++side) {
        SideFigures& figures = battle.sides[side];
        figures.armyValue = context.armyValue[side];
        figures.survivorValue = result.survivorValue[side];
        figures.lossValue = result.lossValue[side];
        // The test keeps an army worth nothing from dividing by zero. A loss of 26100 from an army
        // of 100000 gives 26.1.
        figures.lossPercent = figures.armyValue > 0 ? figures.lossValue / figures.armyValue * 100 : 0;
        figures.outcome = result.outcome[side];
        figures.survivors = result.survivors[side];
    }
    battle.rewards = heroRewards(factionCode(scenario.attacker.faction), factionCode(scenario.defender.faction), result);
    battle.rounds = result.roundsPlayed;
    return battle;
}

PlayedBattle playBattle(const BattleScenario& scenario) {
    PlayedBattle played;
    const BattleResult result = fightBattle(scenario, played.report);
    played.figures = battleFigures(scenario, result);
    return played;
}

std::string outcomeText(const BattleFigures& figures) {
    const Outcome attacker = figures.side(Side::Attacker).outcome;
    const Outcome defender = figures.side(Side::Defender).outcome;
    if (attacker == Outcome::Won && defender == Outcome::Lost) {
        return "победил атакующий";
    }
    if (defender == Outcome::Won && attacker == Outcome::Lost) {
        return "победил защитник";
    }
    return "без победителя";
}

std::string lossText(const SideFigures& side) {
    return formatGrouped(std::fmax(side.lossValue, 0)) + " (" + percentText(side.lossPercent) + ")";
}

std::string percentText(double percent) {
    // Rounding once, in tenths, lets a carry reach the whole part: 99.96 becomes 1000 tenths and
    // reads "100,0 %", not "99,10 %".
    const double tenths = roundHalfEven(percent * 10);
    const double whole = std::trunc(tenths / 10);
    const double fraction = std::fabs(tenths - whole * 10);
    // The whole part of -0.5 is zero and cannot carry the minus, so it is added here. A value that
    // rounds to zero tenths gets none.
    const std::string sign = tenths < 0 && whole == 0 ? "-" : "";
    return sign + formatWhole(whole) + "," + formatWhole(fraction) + " %";
}

} // namespace torvik
