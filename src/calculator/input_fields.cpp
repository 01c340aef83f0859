/*
 * Turns a battle's inputs into a flat list of labelled texts that two battles can compare position
 * by position. inputFields passes one FieldList through the helpers for the sides, the buildings
 * and the settings, and each helper appends its rows in a fixed order whatever the values are. A
 * row that does not apply to an army shows a dash instead of being dropped, so later rows never
 * shift. The side prefixes and the precise number form near the end also serve the result list.
 */
#include "calculator/shown_fields.h"

#include "data/unit_catalogue.h"
#include "magic/magic_editing.h"
#include "text/decimal_digits.h"
#include "text/number_format.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace torvik {
namespace {

// The stat list's item of each effect kind, in EffectKind order.
constexpr std::array<int, kEffectKindCount> kKindStat{7, 1, 2, 3, 4, 5, 6, 8, 9, 10};

std::string yesNo(bool value) { return value ? "да" : "нет"; }

// Slots count from 0 and UnitClass values from 1, so slot 0 is named after class 1.
std::string slotName(std::size_t slot) {
    return std::string(className(static_cast<UnitClass>(slot + 1)));
}

// Indexes in keys stay 0-based, even where the label beside them counts from 1: "attacker.counts"
// with 0 gives "attacker.counts[0]".
std::string indexed(const std::string& key, std::size_t index) {
    return key + "[" + std::to_string(index) + "]";
}

// The level must be 1 to 4 in numeric value. A 0 would wrap round in the unsigned subtraction and
// read far outside the table.
std::string attackLevelText(AttackLevel level) {
    static const std::array<const char*, 4> kTexts{"мин", "средн", "макс", "точн."};
    return kTexts[static_cast<std::size_t>(level) - 1];
}

class FieldList {
public:
    // A field without a number: with no value and no precise form, its text is all there is to
    // compare.
    void add(std::string key, std::string label, std::string text) {
        fields_.push_back({std::move(key), std::move(label), std::move(text), std::nullopt, nullptr});
    }
    // The text may be rounded, so the unrounded value goes along with it and still tells two close
    // inputs apart.
    void addNumber(std::string key, std::string label, double value) {
        fields_.push_back({std::move(key), std::move(label), formatGeneral(value), value, preciseNumber});
    }
    // Moves the rows out, so it is called once, after the last add.
    std::vector<ShownField> take() { return std::move(fields_); }

private:
    std::vector<ShownField> fields_;
};

void addSiege(FieldList& list, const std::string& key, const std::string& label, const SiegeInput& siege) {
    // The weapon's numeric value indexes the item list directly, with no offset, unlike the
    // terrain and the unit classes.
    list.add(key + ".weapon", label + "осадное орудие",
             std::string(weaponItems()[static_cast<std::size_t>(siege.weapon)]));
    list.add(key + ".weaponLevel", label + "уровень орудия", std::to_string(siege.weaponLevel));
    list.add(key + ".fortificationLoss", label + "потери на укреплениях, %",
             std::to_string(siege.fortificationLoss));
    list.add(key + ".magicTowerChange", label + "маг. башен, %", std::to_string(siege.magicTowerChange));
    list.add(key + ".towerChange", label + "обычных башен, %", std::to_string(siege.towerChange));
    list.add(key + ".trojanHorse", label + "троянский конь", std::to_string(siege.trojanHorse));
    list.add(key + ".perRound", label + "в каждом раунде", std::to_string(siege.perRound));
}

void addSide(FieldList& list, Side side, const ArmyInput& army) {
    const std::string key = sideKey(side);
    const std::string label = sideLabel(side);
    const bool monsters = army.faction == Faction::Ruins;
    list.add(key + ".faction", label + "фракция", std::string(factionName(army.faction)));
    // Monster level and renegade exclude each other: a Ruins army shows the first and a dash for
    // the second, other factions the reverse. A leftover value in the field that does not apply
    // therefore makes no difference between two battles.
    list.add(key + ".monsterLevel", label + "уровень монстров",
             monsters ? std::to_string(army.monsterLevel) : "—");
    list.add(key + ".renegade", label + "отступник", monsters ? "—" : yesNo(army.renegade));
    for (std::size_t slot = 0; slot < army.counts.size(); ++slot) {
        list.add(indexed(key + ".counts", slot), label + slotName(slot) + ", количество",
                 std::to_string(army.counts[slot]));
    }
    for (std::size_t slot = 0; slot < army.levels.size(); ++slot) {
        list.add(indexed(key + ".levels", slot), label + slotName(slot) + ", уровень",
                 std::to_string(army.levels[slot]));
    }
    list.add(key + ".attackLevel", label + "уровень атаки войск", attackLevelText(army.attackLevel));
    for (std::size_t i = 0; i < army.exactAttack.size(); ++i) {
        // The exact attacks hold the unit slots first and the towers after them: index kSlotCount
        // is "башня 1", the next one "башня 2".
        const std::string what = i < kSlotCount ? slotName(i) : "башня " + std::to_string(i - kSlotCount + 1);
        list.addNumber(indexed(key + ".exactAttack", i), label + "точная атака, " + what, army.exactAttack[i]);
    }
    list.add(key + ".retreat", label + "отступать при потерях, %", std::to_string(army.retreatThreshold));
    list.add(key + ".upkeepLevel", label + "уровень жалования", std::to_string(army.upkeepLevel));
    addSiege(list, key + ".siege", label, army.siege);
}

void addBuildings(FieldList& list, const BuildingCounts& buildings) {
    // The order of the kinds must match the first index of the building counts, since the loop
    // uses one number for both.
    static const std::array<std::pair<const char*, const char*>, kBuildingKindCount> kKinds{{
        {"fortification", "Укрепление"}, {"tower", "Обычная башня"}, {"magicTower", "Магическая башня"}}};
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
        for (std::size_t level = 0; level < kBuildingLevelCount; ++level) {
            // The key keeps the 0-based level and the label adds one: tower level index 2 has the
            // key "buildings.tower[2]" and reads "Обычная башня 3 ур., число".
            list.add(indexed(std::string("buildings.") + kKinds[kind].first, level),
                     std::string(kKinds[kind].second) + " " + std::to_string(level + 1) + " ур., число",
                     std::to_string(buildings.counts[kind][level]));
        }
    }
}

void addSettings(FieldList& list, const EffectSettings& settings) {
    for (std::size_t kind = 0; kind < settings.rules.size(); ++kind) {
        // kKindStat holds 1-based item numbers, hence the - 1: kind 0 has number 7 and takes its
        // name from statItems()[6].
        const std::string label =
            "Параметры, " + std::string(statItems()[static_cast<std::size_t>(kKindStat[kind] - 1)]) + ": ";
        list.add(indexed("settings.rules", kind), label + "эффекты",
                 settings.rules[kind] == StackingRule::Sum ? "складываются" : "выбирается большее");
        list.add(indexed("settings.lo", kind), label + "нижний предел", std::to_string(settings.limits[kind].lo));
        list.add(indexed("settings.hi", kind), label + "верхний предел", std::to_string(settings.limits[kind].hi));
    }
}

} // namespace

// The label ends in a colon and a space so that callers can append the field's name directly.
std::string sideLabel(Side side) { return side == Side::Attacker ? "Атакующий: " : "Защитник: "; }

// The key has no trailing dot; callers add it with the field's name.
std::string sideKey(Side side) { return side == Side::Attacker ? "attacker" : "defender"; }

std::string preciseNumber(double value) {
    value += 0.0; // -0 is 0
    // Whole numbers below 1e15 are held exactly by a double, so plain digits lose nothing: 12250
    // gives "12250". Larger ones and fractions go on to the JSON form.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return formatWhole(value);
    }
    // The JSON writer's number form is the shortest that reads back; far from 1 it takes an
    // exponent, where 17 significant digits are as exact.
    const std::string text = nlohmann::json(value).dump();
    // 0.1 has no exponent and stays "0.1"; 0.00001 is written with an 'e' and is formatted again
    // with 17 digits, enough to tell any two doubles apart.
    return text.find('e') == std::string::npos ? text : formatSignificant(value, 17);
}

std::vector<ShownField> inputFields(const BattleScenario& scenario) {
    FieldList list;
    // The terrain list has one item ahead of the terrain with value 0, so that value reads item 1.
    list.add("terrain", "Террайн", std::string(terrainItems()[static_cast<std::size_t>(scenario.terrain) + 1]));
    addSide(list, Side::Attacker, scenario.attacker);
    addSide(list, Side::Defender, scenario.defender);
    addBuildings(list, scenario.buildings);
    list.add("specialisation", "Специализация Защитник", std::to_string(scenario.specialisation));
    list.add("pearlDefence", "Защита за жемчуг", yesNo(scenario.pearlDefence));
    addSettings(list, scenario.settings);
    return list.take();
}

} // namespace torvik
