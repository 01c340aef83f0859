#pragma once
// The results as JSON for scripts and for the web page: a battle, a search, what it takes to win
// and the comparison of two battles. `torvik-battle --json` and the page write the same bytes.

#include "calculator/battle_comparison.h"
#include "calculator/victory_threshold.h"
#include "engine/battle_records.h"
#include "optimiser/optimiser.h"
#include "text/report.h"

#include <string>

namespace torvik {

// One JSON object with the report lines, survivors, outcomes and money values, ending in LF.
std::string battleJson(const Report& report, const BattleResult& result, const BattleContext& context);

// One JSON object with the optimised and start counts, the battles judged, the final scores,
// whether the search was stopped early and the report, ending in LF.
std::string optimiserJson(const Report& report, const OptimiserResult& result, bool interrupted);

// One JSON object: {"side", "winsNow", "slots": [{"slot", "count", "needed", "cost",
// "enemyLossValue"}], "percent": {"needed", "cost", "enemyLossValue"}}, ending in LF. Only the
// slots that can hold troops are listed; without a confirmed answer "needed", "cost" and
// "enemyLossValue" are null.
std::string thresholdJson(const VictoryThreshold& threshold);

// One JSON object {"inputs": [...], "results": [...]}, each difference an object with the keys
// `key`, `label`, `first` and `second` (texts as the plain form shows them), ending in LF.
std::string comparisonJson(const BattleComparison& comparison);

} // namespace torvik
