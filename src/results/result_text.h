#pragma once
// The results as text for reading: a search's counts above its report, and the comparison of
// two battles. `torvik-battle` prints them and the page shows them.

#include "calculator/battle_comparison.h"
#include "optimiser/optimiser.h"
#include "text/report.h"

#include <string>

namespace torvik {

// "counts: c1 .. c8", for a search stopped early a line saying so, then the report of the
// optimised army's battle.
std::string optimiserText(const Report& report, const OptimiserResult& result, bool interrupted);

// The differences of two battles for reading: "Входные данные:" and "Результаты:", each followed
// by one line "  label: first → second" per difference, or by "  различий нет".
std::string comparisonText(const BattleComparison& comparison);

} // namespace torvik
