/*
 * Condenses a fought battle into one line of Russian text. battleSummaryLine picks the head from
 * the two outcomes, adds both sides' losses, and appends the lines that reportOutcomeLines cuts
 * out of the report. That cut relies on the report's layout, on its empty lines and the
 * resurrection heading, so a change in how reports are written must be matched here.
 */
#include "calculator/battle_summary.h"

#include "text/number_format.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace torvik {
namespace {

// "26,1 % (43'475)": the per cent first, as a player quotes it, the money after it.
std::string lossShare(const SideFigures& side) {
    return percentText(side.lossPercent) + " (" + formatGrouped(std::fmax(side.lossValue, 0)) + ")";
}

std::string rounds(int count) {
    return std::to_string(count) + " " + roundWord(count);
}

constexpr std::string_view kResurrectionHead = "-- Раунд Воскрешение";

} // namespace

std::string roundWord(int count) {
    // The last digit chooses the form, except that 11 to 14 take the plural: 1 and 21 give
    // "раунд", 2 and 22 "раунда", 5, 11 and 12 "раундов".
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

std::vector<std::string> reportOutcomeLines(const std::vector<std::string>& report) {
    const auto head = std::find_if(report.begin(), report.end(), [](const std::string& line) {
        return line.starts_with(kResurrectionHead);
    });
    // The resurrection block opens with an empty line; the last round block ends with one.
    if (head == report.end() || head == report.begin()) {
        return {};
    }
    // Walks back from the empty line before the heading to the previous empty line. With "", "A",
    // "" before the heading, first stops at "A" and last is the closing empty line, which the
    // half-open range leaves out. Two empty lines in a row leave first equal to last, so the
    // result is empty.
    const auto last = head - 1;
    auto first = last;
    while (first != report.begin() && !(first - 1)->empty()) {
        --first;
    }
    return {first, last};
}

std::string battleSummaryLine(const BattleFigures& figures,
                              const std::vector<std::string>& report) {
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
    std::string line = head + ": потери атакующего " + lossShare(figures.side(Side::Attacker)) +
                       ", защитника " + lossShare(figures.side(Side::Defender));
    for (const std::string& outcome : reportOutcomeLines(report)) {
        line += ". " + outcome;
    }
    return line;
}

} // namespace torvik
