/*
 * Wraps the battle file reader and writer for the page; battleValue parses the writer's own text,
 * so both forms share the same keys.
 */
#include "web/battle_text.h"

namespace torvik::web {

BattleFileResult readBattleText(const std::string& battleFile) {
    return parseBattleFile(battleFile, builtInEffectSettings());
}

JsonValue battleValue(const BattleScenario& scenario, const std::vector<FoughtBattle>& history) {
    return JsonValue::parse(writeBattleFile(scenario, history));
}

std::string errorText(const std::string& message) {
    return JsonValue{{"error", message}}.dump();
}

} // namespace torvik::web
