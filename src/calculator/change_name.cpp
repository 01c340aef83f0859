/*
 * Turns two snapshots into an undo label by walking their inputs in a fixed order and stopping at
 * the first group that differs. nameChange asks nameArmyChange about the attacker, then the
 * defender, and goes on to the inputs shared by both sides when neither army gives a name. An
 * empty name is the signal for "no difference here", so a new branch must return a non-empty one.
 * When several groups differ, the earlier test wins.
 */
#include "calculator/change_name.h"

#include <cstddef>

namespace torvik {
namespace {

// The one index where two arrays differ, or -1 when none or several do.
template <typename Array> int onlyDifference(const Array& a, const Array& b) {
    // Doubles as the "nothing seen yet" mark and the answer for equal arrays. With differences at
    // 2 and 5, index 2 is stored and index 5 ends the search with -1.
    int found = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) {
            if (found >= 0) {
                return -1;
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}

// A field key: its name, the side and the item, so typing on in the same field merges.
std::string fieldKey(const char* field, int side, int item) {
    return std::string(field) + ':' + std::to_string(side) + ':' + std::to_string(item);
}

ChangeName nameArmyChange(const ArmyInput& a, const ArmyInput& b, int side) {
    if (a.faction != b.faction) {
        return {"фракция", {}};
    }
    if (a.monsterLevel != b.monsterLevel) {
        return {"уровень монстров", {}};
    }
    if (a.levels != b.levels) {
        return {"уровень", {}};
    }
    if (a.magic != b.magic) {
        return {"магия", {}};
    }
    if (!(a.siege == b.siege)) {
        return {"осадные средства", {}};
    }
    // If slot 2 alone differs, the key is "count:", the side's number and ":2"; if two slots
    // differ there is no single field, so the key stays empty and the step cannot merge.
    if (a.counts != b.counts) {
        const int slot = onlyDifference(a.counts, b.counts);
        return {"численность", slot >= 0 ? fieldKey("count", side, slot) : std::string()};
    }
    if (a.retreatThreshold != b.retreatThreshold) {
        return {"отступление", fieldKey("retreat", side, 0)};
    }
    if (a.renegade != b.renegade) {
        return {"ренегат", {}};
    }
    if (a.exactAttack != b.exactAttack) {
        const int value = onlyDifference(a.exactAttack, b.exactAttack);
        // Entering exact mode can alter a single value along with the attack level. Requiring
        // equal levels keeps that step apart from typing in the same field.
        return {"точные значения", value >= 0 && a.attackLevel == b.attackLevel
                                       ? fieldKey("exact", side, value)
                                       : std::string()};
    }
    if (a.attackLevel != b.attackLevel) {
        return {"атака", {}};
    }
    if (a.upkeepLevel != b.upkeepLevel) {
        return {"содержание", {}};
    }
    return {};
}

} // namespace

ChangeName nameChange(const CalculatorSnapshot& before, const CalculatorSnapshot& after) {
    const BattleScenario& a = before.scenario;
    const BattleScenario& b = after.scenario;
    for (Side side : {Side::Attacker, Side::Defender}) {
        ChangeName named = nameArmyChange(a.army(side), b.army(side), static_cast<int>(side));
        if (!named.name.empty()) {
            return named;
        }
    }
    if (a.terrain != b.terrain) {
        return {"террайн", {}};
    }
    if (!(a.buildings == b.buildings)) {
        return {"постройки", {}};
    }
    if (a.specialisation != b.specialisation) {
        return {"Защитник", {}};
    }
    if (a.pearlDefence != b.pearlDefence) {
        return {"защита за жемчуг", {}};
    }
    if (!(a.settings == b.settings)) {
        return {"параметры", {}};
    }
    // Reached when none of the scenario tests above found a difference, so whatever sameModel
    // still tells apart gets this label.
    if (!sameModel(before, after)) {
        return {"волны", {}};
    }
    return {};
}

} // namespace torvik
