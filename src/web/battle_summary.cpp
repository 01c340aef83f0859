/*
 * Words each side's outcome and money loss through one helper and joins the two with a semicolon,
 * index 0 being the attacker and 1 the defender.
 */
#include "web/battle_summary.h"

#include "text/number_format.h"

namespace torvik::web {

namespace {

std::string sideSummary(const char* side, Outcome outcome, double loss) {
    return std::string(side) + (outcome == Outcome::Won ? " победил" : " проиграл") + ", потери " +
           formatGrouped(loss) + " $";
}

} // namespace

std::string battleSummary(const BattleResult& result) {
    return sideSummary("Атакующий", result.outcome[0], result.lossValue[0]) + "; " +
           sideSummary("защитник", result.outcome[1], result.lossValue[1]);
}

} // namespace torvik::web
