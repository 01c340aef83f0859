#include "calculator/battle_summary.h"

#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

// "26,1 % (43'475)": the per cent first, as a player quotes it, the money after it.
std::string lossShare(const SideFigures& side) {
    return percentText(side.lossPercent) + " (" + formatGrouped(std::fmax(side.lossValue, 0)) + ")";
}

std::string rounds(int count) { return std::to_string(count) + " " + roundWord(count); }

} // namespace

std::string roundWord(int count) {
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (last == 1 && lastTwo != 11) {
        return "раунд";
    }
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return "раунда";
    }
    return "раундов";
}

std::string battleSummaryLine(const BattleFigures& figures) {
    const Outcome attacker = figures.side(Side::Attacker).outcome;
    const Outcome defender = figures.side(Side::Defender).outcome;
    std::string head;
    if (attacker == Outcome::Won && defender == Outcome::Lost) {
        head = "Атакующий победил за " + rounds(figures.rounds);
    } else if (defender == Outcome::Won && attacker == Outcome::Lost) {
        head = "Защитник победил за " + rounds(figures.rounds);
    } else {
        head = "Бой без победителя, " + rounds(figures.rounds);
    }
    return head + ": потери атакующего " + lossShare(figures.side(Side::Attacker)) + ", защитника " +
           lossShare(figures.side(Side::Defender));
}

} // namespace torvik
