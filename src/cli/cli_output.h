#pragma once
// What torvik-battle prints: the report as text, or JSON summaries for scripts.

#include "battle_file/battle_file.h"
#include "calculator/victory_threshold.h"
#include "calculator/battle_comparison.h"
#include "engine/battle_records.h"
#include "optimiser/optimiser.h"
#include "text/report.h"

#include <string>

namespace torvik {

// A refused battle file's problem: "key.path: message", or the message alone for a syntax error.
std::string battleFileProblem(const BattleFileError& error);

// One JSON object with the report lines, survivors, outcomes and money values, ending in LF.
std::string battleJson(const Report& report, const BattleResult& result, const BattleContext& context);

// "counts: c1 .. c8", for a search stopped early a line saying so, then the report of the
// optimised army's battle.
std::string optimiserText(const Report& report, const OptimiserResult& result, bool interrupted);

// One JSON object with the optimised and start counts, the battles judged, the final scores,
// whether the search was stopped early and the report, ending in LF.
std::string optimiserJson(const Report& report, const OptimiserResult& result, bool interrupted);

// One JSON object: {"side", "winsNow", "slots": [{"slot", "count", "needed", "cost",
// "enemyLossValue"}], "percent": {"needed", "cost", "enemyLossValue"}}, ending in LF. Only the
// slots that can hold troops are listed; without a confirmed answer "needed", "cost" and
// "enemyLossValue" are null.
std::string thresholdJson(const VictoryThreshold& threshold);

// The differences of two battles for reading: "Входные данные:" and "Результаты:", each followed
// by one line "  label: first → second" per difference, or by "  различий нет".
std::string comparisonText(const BattleComparison& comparison);

// One JSON object {"inputs": [...], "results": [...]}, each difference an object with the keys
// `key`, `label`, `first` and `second` (texts as the plain form shows them), ending in LF.
std::string comparisonJson(const BattleComparison& comparison);

} // namespace torvik
