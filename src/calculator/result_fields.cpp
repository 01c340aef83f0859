/*
 * Lists a calculated battle's figures as labelled texts, most of them paired with the number
 * behind the text. resultFields appends both sides' totals, then the rating, both experiences and
 * the rounds, always in that order. Each number also carries a function that writes it precisely
 * in the same style as its shown text, with its sign or percent mark.
 */
#include "calculator/shown_fields.h"

#include "data/unit_catalogue.h"
#include "text/number_format.h"

#include <cmath>

namespace torvik {
namespace {

// Negative amounts show as 0, and fmax also turns a NaN into 0.
std::string money(double value) { return formatGrouped(std::fmax(value, 0)); }

// The precise forms beside the texts the report shows.
std::string precisePercent(double value) {
    // Swaps the decimal point for a comma, so 12.5 gives "12,5 %".
    std::string text = preciseNumber(value);
    for (char& c : text) {
        c = c == '.' ? ',' : c;
    }
    return text + " %";
}
std::string preciseExperience(double value) { return "+" + preciseNumber(value); }
std::string preciseRating(double value) {
    // The minus is written by hand with a space after it, so the number is negated first: -12
    // gives "- 12", and zero gives "+0".
    return value < 0 ? "- " + preciseNumber(-value) : "+" + preciseNumber(value);
}

ShownField text(std::string key, std::string label, std::string shown) {
    return {std::move(key), std::move(label), std::move(shown), std::nullopt, nullptr};
}
ShownField number(std::string key, std::string label, std::string shown, double value,
                  std::string (*precise)(double) = preciseNumber) {
    return {std::move(key), std::move(label), std::move(shown), value, precise};
}
// The value is clamped just like the text. Otherwise -5 and -3 would both show 0 and still count
// as different.
ShownField moneyField(std::string key, std::string label, double value) {
    return number(std::move(key), std::move(label), money(value), std::fmax(value, 0));
}

void addSide(std::vector<ShownField>& list, Side side, const SideFigures& figures) {
    const std::string key = sideKey(side);
    const std::string label = sideLabel(side);
    // Any outcome other than Won reads as a defeat.
    list.push_back(text(key + ".outcome", label + "исход", figures.outcome == Outcome::Won ? "победа" : "поражение"));
    list.push_back(moneyField(key + ".armyValue", label + "стоимость армии", figures.armyValue));
    list.push_back(moneyField(key + ".lossValue", label + "потери, деньги", figures.lossValue));
    list.push_back(number(key + ".lossPercent", label + "потери, %", percentText(figures.lossPercent),
                          figures.lossPercent, precisePercent));
    list.push_back(moneyField(key + ".survivorValue", label + "уцелело, деньги", figures.survivorValue));
    for (std::size_t slot = 0; slot < figures.survivors.size(); ++slot) {
        list.push_back(number(key + ".survivors[" + std::to_string(slot) + "]",
                              label + std::string(className(static_cast<UnitClass>(slot + 1))) + ", уцелело",
                              formatWhole(figures.survivors[slot]), figures.survivors[slot]));
    }
}

// The rating as one signed number: a loss below zero.
double signedRating(const HeroRewards& rewards) {
    // The stored rating has no sign of its own here; the kind of change supplies it. A loss of 12
    // becomes -12, and None gives 0 whatever rating is stored.
    switch (rewards.ratingChange) {
    case RatingChange::None:
        return 0;
    case RatingChange::Lost:
        return -rewards.rating;
    case RatingChange::Gained:
        break;
    }
    return rewards.rating;
}

} // namespace

std::vector<ShownField> resultFields(const BattleFigures& figures) {
    std::vector<ShownField> list;
    for (Side side : {Side::Attacker, Side::Defender}) {
        addSide(list, side, figures.side(side));
    }
    list.push_back(number("rating", "Фракционный рейтинг атакующего", ratingText(figures.rewards),
                          signedRating(figures.rewards), preciseRating));
    for (Side side : {Side::Attacker, Side::Defender}) {
        const double experience = figures.rewards.experience[sideIndex(side)];
        // The value is clamped as in moneyField, but the plus sign in the text calls for
        // preciseExperience.
        list.push_back(number(sideKey(side) + ".experience", sideLabel(side) + "опыт герою",
                              "+" + money(experience), std::fmax(experience, 0), preciseExperience));
    }
    list.push_back(text("rounds", "Раундов", std::to_string(figures.rounds)));
    return list;
}

} // namespace torvik
