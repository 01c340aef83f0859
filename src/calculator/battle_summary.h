#pragma once
// A fought battle in one line for a chat, the same in the window's report menu, on the page and
// from `torvik-battle battle --format line`: who won, in how many rounds, both sides' losses in
// per cent and in money, then how the battle ended in the report's own outcome lines. The line
// is "<head>: потери атакующего <per cent> (<money>), защитника <per cent> (<money>)", then
// ". <line>" for each outcome line of the report; the head is "Атакующий победил за 6 раундов",
// "Защитник победил за 1 раунд" or "Бой без победителя, 1 раунд". For example (one line):
//
//   Атакующий победил за 6 раундов: потери атакующего 26,1 % (43'475), защитника 100,0 %
//   (74'000). Защищающаяся армия мертва и проиграла бой
//
// A side wins when it Won and its enemy Lost, as the outcome lines decide; the battle has no
// winner when both Won (an empty army against one it could not harm: the report then has no
// outcome line and the summary none either). Two outcome lines (both sides retreated or died)
// follow one another.

#include "calculator/battle_figures.h"

#include <string>
#include <vector>

namespace torvik {

// "раунд", "раунда" or "раундов", as Russian says it after `count`.
std::string roundWord(int count);

// The outcome lines of a whole battle report: those just before the resurrection block.
std::vector<std::string> reportOutcomeLines(const std::vector<std::string>& report);

// The line, without a line end, of the battle whose figures and report these are.
std::string battleSummaryLine(const BattleFigures& figures, const std::vector<std::string>& report);
inline std::string battleSummaryLine(const PlayedBattle& played) {
    return battleSummaryLine(played.figures, played.report.lines());
}

} // namespace torvik
