#pragma once
// Two battles side by side: which inputs differ (counts, levels, factions, attack levels and
// exact values, magic entries, siege means, buildings, terrain, settings) and which results
// differ (outcomes, losses, survivors per slot, rating, experience). The window and
// `torvik-battle diff` show the same lists.

#include "calculator/battle_figures.h"
#include "engine/battle_scenario.h"

#include <string>
#include <vector>

namespace torvik {

struct Difference {
    std::string key;    // battle file key path, or the result's name: "attacker.counts[1]", "rating"
    std::string label;  // Russian, ready to show: "Атакующий: воин, количество"
    std::string first;  // the value in the first battle, as the player reads it; "—" for none
    std::string second; // the same in the second battle
};

struct BattleComparison {
    std::vector<Difference> inputs;  // in the order of the battle file
    std::vector<Difference> results; // attacker, defender, then the rating, experience, rounds

    bool same() const { return inputs.empty() && results.empty(); }
};

BattleComparison compareBattles(const BattleScenario& first, const BattleFigures& firstFigures,
                                const BattleScenario& second, const BattleFigures& secondFigures);

} // namespace torvik
