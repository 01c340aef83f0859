#pragma once
// A fought battle in one line for a chat, the same in the window's report menu, on the page and
// from `torvik-battle battle --format line`: who won, in how many rounds, and both sides' losses
// in per cent and in money, in the words the history and the report use:
//
//   Атакующий победил за 6 раундов: потери атакующего 26,1 % (43'475), защитника 100,0 % (74'000)
//   Защитник победил за 1 раунд: потери атакующего 100,0 % (92'500), защитника 12,4 % (9'200)
//   Бой без победителя, 1 раунд: потери атакующего 0,0 % (0), защитника 0,0 % (0)
//
// A side wins when it Won and its enemy Lost, as in the report's outcome lines; the battle has
// no winner when both Won (an empty army against one it could not harm, so the report has no
// outcome line). How the loser ended (retreat, death, the long battle) stays in the report.

#include "calculator/battle_figures.h"

#include <string>

namespace torvik {

// "раунд", "раунда" or "раундов", as Russian says it after `count`.
std::string roundWord(int count);

// The line, without a line end.
std::string battleSummaryLine(const BattleFigures& figures);

} // namespace torvik
