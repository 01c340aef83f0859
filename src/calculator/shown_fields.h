#pragma once
// Every figure of a battle that a comparison looks at, as the player reads it: the battle file's
// key path, a Russian label and the value's text. The lists of two battles have the same length
// and order, so that they compare field by field. Private to the calculator.

#include "calculator/battle_figures.h"
#include "engine/battle_scenario.h"

#include <string>
#include <vector>

namespace torvik {

struct ShownField {
    std::string key;
    std::string label;
    std::string text;
};

// Everything the battle reads but the magic lists (which compare as lists, not by position).
std::vector<ShownField> inputFields(const BattleScenario& scenario);

// Both sides' totals, outcomes, losses, survivors per slot and experience, the rating, the rounds.
std::vector<ShownField> resultFields(const BattleFigures& figures);

// "Атакующий: " or "Защитник: " and "attacker" or "defender".
std::string sideLabel(Side side);
std::string sideKey(Side side);

} // namespace torvik
