#pragma once
// The round blocks of the battle report: both sides' counts and losses after a round.

#include "engine/battle_records.h"
#include "text/report.h"

#include <string>

namespace torvik {

// Eight rounded-up counts joined by ",  ", then ".  " and, with `showLosses`, the loss text
// measured against `given` (the army as handed to the battle).
std::string sideLine(const SideRecord& given, const SideRecord& current, bool showLosses);

// One block: round 0 (before the first round), 1..20, or 21 (the resurrection).
void writeRoundBlock(Report& report, int round, const SideRecord& givenAttacker,
                     const SideRecord& givenDefender, const SideRecord& attacker,
                     const SideRecord& defender, bool showLosses);

} // namespace torvik
