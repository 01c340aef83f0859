/*
 * Formats both armies' counts and losses as the text block that the battle driver writes before,
 * between and after the rounds.
 */
#include "engine/round_block.h"

#include "engine/losses.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {

std::string sideLine(const SideRecord& given, const SideRecord& current, bool showLosses) {
    std::string line;
    for (int k = 1; k <= kSlotCount; ++k) {
        if (k > 1) {
            line += ",  ";
        }
        // Fractional counts are rounded up for display only, so a remnant of 0.2 still shows as 1.
        line += formatWhole(std::ceil(current.slot(k).count));
    }
    line += ".  ";
    if (showLosses) {
        line += "потери: ";
        // The loss is taken from the unrounded counts and then rounded up itself: 7.5 left of 8
        // shows a count of 8 beside a loss of 7%.
        line += formatWhole(std::ceil(lossPercent(given, current)));
        line += '%';
    }
    return line;
}

void writeRoundBlock(Report& report, int round, const SideRecord& givenAttacker,
                     const SideRecord& givenDefender, const SideRecord& attacker,
                     const SideRecord& defender, bool showLosses) {
    if (round == 0) {
        report.add(std::string(70, '-'));
        report.addEmpty();
    } else if (round == kResurrectionRound) {
        report.addEmpty();
        report.add("-- Раунд Воскрешение ------------------------------------");
    } else {
        report.add("-- Раунд " + formatInteger(round) + " " + std::string(54, '-'));
    }
    report.add(sideLine(givenAttacker, attacker, showLosses));
    report.add("против");
    report.add(sideLine(givenDefender, defender, showLosses));
    report.addEmpty();
}

} // namespace torvik
