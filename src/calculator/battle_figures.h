#pragma once
// The calculator layer: what the window and the command line keep and compare above the engine.
// It reads scenarios and battle files and plays battles with the engine; it knows no window
// toolkit.
//
// A battle's result figures: what the report's end and `torvik-battle battle --json` give, as
// numbers, found by playing the battle again (a battle is deterministic).

#include "engine/battle_records.h"
#include "engine/battle_scenario.h"
#include "engine/hero_rewards.h"
#include "text/report.h"

#include <array>
#include <string>

namespace torvik {

struct SideFigures {
    double armyValue = 0; // the army's money value before the battle
    double survivorValue = 0;
    double lossValue = 0;
    double lossPercent = 0; // of the army value; 0 for an army worth nothing
    Outcome outcome = Outcome::Won;
    SlotArray<double> survivors{};
};

struct BattleFigures {
    std::array<SideFigures, 2> sides{}; // attacker, defender
    HeroRewards rewards;
    int rounds = 0;

    const SideFigures& side(Side which) const { return sides[sideIndex(which)]; }
};

struct PlayedBattle {
    BattleFigures figures;
    Report report; // as "Расчет боя" writes it
};

// The figures of a battle of `scenario` that ended in `result`.
BattleFigures battleFigures(const BattleScenario& scenario, const BattleResult& result);
PlayedBattle playBattle(const BattleScenario& scenario);

// "победил атакующий", "победил защитник" or "без победителя".
std::string outcomeText(const BattleFigures& figures);
// "12'345 (37,5 %)": the loss in money and in per cent of the army.
std::string lossText(const SideFigures& side);
// One decimal with a comma and a percent sign: "37,5 %".
std::string percentText(double percent);

} // namespace torvik
