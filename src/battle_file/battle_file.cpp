/*
 * Answers any text with a default scenario carrying the given settings, and writes any battle as
 * an empty JSON object.
 */
#include "battle_file/battle_file.h"

namespace torvik {

BattleFileResult parseBattleFile(std::string_view, const EffectSettings& defaults) {
    BattleFileResult result;
    result.scenario = BattleScenario{};
    result.scenario->settings = defaults;
    return result;
}

std::string writeBattleFile(const BattleScenario&) { return "{}"; }

} // namespace torvik
