/*
 * Lists a fought battle's figures as key, label and text, in an order that does not depend on the
 * outcome. resultFields appends both sides' totals through addSide, then the rating, both
 * experience values and the round count. Keys and labels start with the same sideKey and sideLabel
 * prefixes that the input list uses.
 */
#include "calculator/shown_fields.h"

#include "data/unit_catalogue.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

// Negative amounts are shown as zero, so -250 reads like 0. std::fmax also returns 0 when the
// value is NaN.
std::string money(double value) { return formatGrouped(std::fmax(value, 0)); }

void addSide(std::vector<ShownField>& list, Side side, const SideFigures& figures) {
    const std::string key = sideKey(side);
    const std::string label = sideLabel(side);
    list.push_back({key + ".outcome", label + "исход",
                    figures.outcome == Outcome::Won ? "победа" : "поражение"});
    list.push_back({key + ".armyValue", label + "стоимость армии", money(figures.armyValue)});
    list.push_back({key + ".lossValue", label + "потери, деньги", money(figures.lossValue)});
    list.push_back({key + ".lossPercent", label + "потери, %", percentText(figures.lossPercent)});
    list.push_back({key + ".survivorValue", label + "уцелело, деньги", money(figures.survivorValue)});
    // The key keeps the 0-based slot while the class name needs slot + 1, so "survivors[0]"
    // carries the name of class 1.
    for (std::size_t slot = 0; slot < figures.survivors.size(); ++slot) {
        list.push_back({key + ".survivors[" + std::to_string(slot) + "]",
                        label + std::string(className(static_cast<UnitClass>(slot + 1))) + ", уцелело",
                        formatWhole(figures.survivors[slot])});
    }
}

} // namespace

std::vector<ShownField> resultFields(const BattleFigures& figures) {
    std::vector<ShownField> list;
    for (Side side : {Side::Attacker, Side::Defender}) {
        addSide(list, side, figures.side(side));
    }
    list.push_back({"rating", "Фракционный рейтинг атакующего", ratingText(figures.rewards)});
    for (Side side : {Side::Attacker, Side::Defender}) {
        // The plus sign is fixed text: money cannot yield a negative amount, so no second sign can
        // follow it.
        list.push_back({sideKey(side) + ".experience", sideLabel(side) + "опыт герою",
                        "+" + money(figures.rewards.experience[sideIndex(side)])});
    }
    list.push_back({"rounds", "Раундов", std::to_string(figures.rounds)});
    return list;
}

} // namespace torvik
