#pragma once
// Every figure of a battle that a comparison looks at, as the player reads it: the battle file's
// key path, a Russian label and the value's text. The lists of two battles have the same length
// and order, so that they compare field by field. Private to the calculator.

#include "calculator/battle_figures.h"
#include "engine/battle_scenario.h"

#include <optional>
#include <string>
#include <vector>

namespace torvik {

struct ShownField {
    std::string key;
    std::string label;
    std::string text;
    // A number that `text` shows rounded: two fields differ when their values do, and where the
    // texts are then alike, `precise` writes each value with the digits that tell it apart.
    std::optional<double> value;
    std::string (*precise)(double value) = nullptr;
};

// The shortest plain decimal that reads back as `value` ("0.1", "0.10000000000000002", "12250"),
// -0 as 0: two different values never get the same text.
std::string preciseNumber(double value);

// Everything the battle reads but the magic lists (which compare as lists, not by position).
std::vector<ShownField> inputFields(const BattleScenario& scenario);

// Both sides' totals, outcomes, losses, survivors per slot and experience, the rating, the rounds.
std::vector<ShownField> resultFields(const BattleFigures& figures);

// "Атакующий: " or "Защитник: " and "attacker" or "defender".
std::string sideLabel(Side side);
std::string sideKey(Side side);

} // namespace torvik
