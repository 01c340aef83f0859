/*
 * Compares two battles that have already been played; nothing is played here. Plain inputs and
 * results arrive as lists of shown fields and are paired by position, while each side's magic is
 * matched as an unordered collection. Both ways append to the same kind of list, one for inputs
 * and one for results, and equal values leave no trace there, so two empty lists mean the battles
 * agree.
 */
#include "calculator/battle_comparison.h"

#include "calculator/shown_fields.h"
#include "magic/magic_editing.h"

namespace torvik {
namespace {

void addDifferingFields(const std::vector<ShownField>& first, const std::vector<ShownField>& second,
                        std::vector<Difference>& out) {
    // Both lists come from the same code, field for field.
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
        // The shown texts decide, not the numbers behind them: two values that are written alike
        // give no difference.
        if (first[i].text != second[i].text) {
            out.push_back({first[i].key, first[i].label, first[i].text, second[i].text});
        }
    }
}

// Entries only one list holds, each as often as it holds it more; the order of entries does not
// change a battle.
void addMagicDifferences(Side side, const MagicList& first, const MagicList& second,
                         std::vector<Difference>& out) {
    // Marks the entries of the second list that already have a partner, so that duplicates pair
    // one to one. With A, A, B against A, C the first A takes the only A; the other A and B are
    // left to the first battle and C to the second.
    std::vector<bool> matched(static_cast<std::size_t>(second.count), false);
    std::vector<MagicEntry> onlyFirst;
    for (int i = 0; i < first.count; ++i) {
        bool found = false;
        for (int j = 0; j < second.count && !found; ++j) {
            if (!matched[static_cast<std::size_t>(j)] && first[i] == second[j]) {
                matched[static_cast<std::size_t>(j)] = true;
                found = true;
            }
        }
        if (!found) {
            onlyFirst.push_back(first[i]);
        }
    }
    const std::string key = sideKey(side) + ".magic";
    const std::string label = sideLabel(side) + "магия";
    for (const MagicEntry& entry : onlyFirst) {
        out.push_back({key, label, magicLineText(entry), "—"});
    }
    for (int j = 0; j < second.count; ++j) {
        if (!matched[static_cast<std::size_t>(j)]) {
            out.push_back({key, label, "—", magicLineText(second[j])});
        }
    }
}

} // namespace

BattleComparison compareBattles(const BattleScenario& first, const BattleFigures& firstFigures,
                                const BattleScenario& second, const BattleFigures& secondFigures) {
    BattleComparison comparison;
    addDifferingFields(inputFields(first), inputFields(second), comparison.inputs);
    for (Side side : {Side::Attacker, Side::Defender}) {
        addMagicDifferences(side, first.army(side).magic, second.army(side).magic, comparison.inputs);
    }
    addDifferingFields(resultFields(firstFigures), resultFields(secondFigures), comparison.results);
    return comparison;
}

} // namespace torvik
