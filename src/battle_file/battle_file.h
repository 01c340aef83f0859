#pragma once
// Battle files: a whole battle as the window holds it, kept as JSON so that a player can keep,
// share and reopen it. The format is documented in docs/battle-file.md.

#include "engine/battle_scenario.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvik {

struct BattleFileError {
    std::string path;    // key path of the offending value, e.g. "attacker.counts[3]"; empty for syntax
    std::string message; // what is wrong and what is allowed
};

struct BattleFileResult {
    std::optional<BattleScenario> scenario;
    BattleFileError error; // set when `scenario` is empty
};

// Validates the whole text before building anything. Keys a file omits take the window's start
// values; "settings" keys it omits keep `defaults` (the built-in or Config.ini values).
BattleFileResult parseBattleFile(std::string_view json, const EffectSettings& defaults);

// The complete scenario as JSON that parseBattleFile reads back to an equal scenario.
std::string writeBattleFile(const BattleScenario& scenario);

} // namespace torvik
