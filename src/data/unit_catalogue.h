#pragma once
// The built-in unit catalogue: fighting figures per faction, class and level, prices and
// upkeep per class and level, and the monster armies of the "Руины" faction.
//
// Built once on first use and read-only afterwards; nothing in the program writes it.

#include "data/game_types.h"

#include <string_view>

namespace torvik {

struct UnitStats {
    double attackMin = 0;
    double attackAvg = 0;
    double attackMax = 0;
    double health = 0;
    // Healers: fallen units one healer raises; mages: tower damage one mage absorbs.
    double ability = 0;
};

struct UnitPrice {
    std::int32_t resource1 = 0;
    std::int32_t resource2 = 0;
    std::int32_t resource3 = 0;
    std::int32_t resource4 = 0;
};

struct UnitEconomy {
    double weightedPrice = 0; // money value of one unit
    double upkeep = 0;        // upkeep of one unit before the upkeep-level discount
};

struct MonsterSlot {
    bool present = false;
    std::uint8_t unitLevel = 1; // written to the level button even when absent
};

using MonsterComposition = SlotArray<MonsterSlot>;

// Fighting figures; `level` is 1..3.
const UnitStats& unitStats(Faction faction, UnitClass unitClass, int level);
const UnitPrice& unitPrice(UnitClass unitClass, int level);
const UnitEconomy& unitEconomy(UnitClass unitClass, int level);
// The weighted price of one unit of each slot at its level (1..3), in one look-up.
SlotArray<double> weightedPrices(const SlotArray<std::uint8_t>& levels);
// `monsterLevel` is 1..7.
const MonsterComposition& monsterComposition(int monsterLevel);

// The attack one unit has at a catalogue attack level (Min, Avg or Max).
double catalogueAttack(const UnitStats& stats, AttackLevel level);

// "носильщик" .. "маг" for classes 1..8.
std::string_view className(UnitClass unitClass);

enum class StatWord : std::uint8_t { Attack, Defence, Health, Absorbs, Heals, Pursues };
// "атака", "защита", "здоровье", "поглощает ", "лечит ", "преследует ".
std::string_view statWord(StatWord word);

// "Рыцарь", "Эльф", "Т. эльф", "Демон", "Руины".
std::string_view factionName(Faction faction);

} // namespace torvik
