#pragma once
// One line that tells a battle's end at a glance (who won, what each side lost in money), for
// the page to show where the player is looking while the full report lies further down.

#include "engine/battle_records.h"

#include <string>

namespace torvik::web {

// "Атакующий победил, потери 7'280'307 $; защитник проиграл, потери 6'374'700 $".
std::string battleSummary(const BattleResult& result);

} // namespace torvik::web
