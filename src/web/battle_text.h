#pragma once
// Battle files as the page hands them over: read with the built-in settings (the page has no
// Config.ini), and written back as a JSON value for the page's answers.

#include "battle_file/battle_file.h"

#include <nlohmann/json.hpp>

#include <string>

namespace torvik::web {

using JsonValue = nlohmann::ordered_json;

// A file's "settings" override the built-in ones.
BattleFileResult readBattleText(const std::string& battleFile);

// The complete battle file of `scenario` (every key), with the battles fought before it that the
// file keeps under "history": a page change of the battle never drops them.
JsonValue battleValue(const BattleScenario& scenario, const std::vector<FoughtBattle>& history);

// {"error": message} as JSON text.
std::string errorText(const std::string& message);

} // namespace torvik::web
