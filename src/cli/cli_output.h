#pragma once
// The CLI's JSON summary of a battle.

#include "engine/battle_records.h"
#include "text/report.h"

#include <string>

namespace torvik {

// One JSON object with the report lines, survivors, outcomes and money values, ending in LF.
std::string battleJson(const Report& report, const BattleResult& result, const BattleContext& context);

} // namespace torvik
