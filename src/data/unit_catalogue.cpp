/*
 * Answers look-ups of unit figures, prices, upkeep, monster line-ups and display names from tables
 * built at compile time. The constructor of Catalogue merges the raw tables into arrays ready for
 * reading: knight figures are copied to each faction and then overwritten where a faction differs,
 * and prices are weighted into one number. The look-up functions turn 1-based classes and levels
 * into 0-based rows through classRow and levelRow. The tables are constant and live as long as the
 * program, so the references and views handed out stay valid.
 */
#include "data/unit_catalogue.h"

#include <cassert>

namespace torvik {
namespace {

constexpr int kClassLevelRows = kSlotCount * kUnitLevelCount;

// Knight figures by class and level; the other factions differ in a few rows only.
constexpr UnitStats kKnightStats[kSlotCount][kUnitLevelCount] = {
    {{0, 0, 0, 8, 100}, {0, 0, 0, 12, 100}, {0, 0, 0, 15, 100}},      // carrier
    {{2, 2.5, 3, 10, 0}, {4, 5, 6, 15, 0}, {6, 7, 8, 25, 0}},         // warrior
    {{3, 3.5, 4, 15, 0}, {5, 6, 7, 25, 0}, {8, 9, 10, 35, 0}},        // rider
    {{4, 5, 6, 20, 0}, {8, 9, 10, 30, 0}, {10, 11, 12, 40, 0}},       // flyer
    {{25, 30, 35, 6, 0}, {35, 40, 45, 10, 0}, {45, 50, 55, 15, 0}},   // archer
    {{0, 0, 0, 10, 1}, {1, 1, 1, 15, 2}, {1, 1.5, 2, 20, 3}},         // healer
    {{3, 4, 5, 1, 0}, {5, 6, 7, 1, 0}, {7, 8, 9, 1, 0}},              // mercenary
    {{3, 3, 3, 5, 10}, {4, 4, 4, 10, 20}, {5, 5, 5, 15, 30}},         // mage
};

// Has no faction index: a unit costs the same in every faction. The amounts stay unweighted here
// because unitPrice returns them as they are.
constexpr UnitPrice kPrices[kSlotCount][kUnitLevelCount] = {
    {{3, 25, 0, 0}, {4, 12, 4, 0}, {5, 0, 6, 1}},
    {{5, 60, 0, 0}, {7, 67, 8, 0}, {10, 0, 12, 15}},
    {{13, 85, 0, 0}, {19, 0, 31, 0}, {26, 0, 42, 2}},
    {{16, 118, 0, 0}, {20, 0, 42, 0}, {27, 0, 49, 3}},
    {{16, 158, 0, 0}, {26, 168, 15, 0}, {33, 0, 22, 32}},
    {{25, 0, 200, 35}, {35, 0, 300, 45}, {50, 0, 400, 60}},
    {{75, 0, 0, 0}, {90, 0, 0, 0}, {105, 0, 0, 0}},
    {{80, 0, 0, 107}, {118, 0, 0, 150}, {190, 0, 0, 200}},
};

// Like the prices, upkeep depends on class and level only.
constexpr double kUpkeep[kSlotCount][kUnitLevelCount] = {
    {0.1, 0.1, 0.1}, {0.2, 0.3, 0.4}, {0.2, 0.4, 0.6}, {0.3, 0.5, 0.7},
    {0.4, 0.7, 0.9}, {3.0, 4.6, 6.1}, {0.1, 0.1, 0.1}, {2.1, 2.9, 3.9},
};

// (present, level) per monster level 1..7 and slot 1..8; absent slots still carry a level.
constexpr MonsterSlot kMonsters[kMonsterLevelCount][kSlotCount] = {
    {{true, 1}, {true, 1}, {true, 1}, {false, 1}, {false, 1}, {false, 1}, {false, 1}, {false, 1}},
    {{true, 1}, {false, 1}, {true, 2}, {true, 1}, {false, 1}, {false, 1}, {false, 1}, {false, 1}},
    {{true, 2}, {false, 2}, {false, 2}, {true, 2}, {true, 1}, {true, 1}, {true, 1}, {true, 1}},
    {{true, 3}, {true, 2}, {false, 2}, {false, 2}, {true, 2}, {true, 2}, {true, 2}, {true, 2}},
    {{true, 3}, {false, 3}, {false, 3}, {false, 3}, {false, 3}, {true, 3}, {true, 3}, {true, 3}},
    {{true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}},
    {{true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}},
};

// All indices here are 0-based; only the stats are kept per faction.
struct Catalogue {
    UnitStats stats[kFactionCount][kSlotCount][kUnitLevelCount];
    UnitEconomy economy[kSlotCount][kUnitLevelCount];
    MonsterComposition monsters[kMonsterLevelCount];

    // The order matters: the knight figures go to all five factions first and the differences are
    // laid over them. The other way round, the copy would wipe the differences out.
    constexpr Catalogue() : stats{}, economy{}, monsters{} {
        for (int faction = 0; faction < kFactionCount; ++faction) {
            for (int slot = 0; slot < kSlotCount; ++slot) {
                for (int level = 0; level < kUnitLevelCount; ++level) {
                    stats[faction][slot][level] = kKnightStats[slot][level];
                }
            }
        }
        applyFactionDifferences();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            for (int level = 0; level < kUnitLevelCount; ++level) {
                // The four resources weigh 1, 3, 14 and 21. Amounts of 5, 0, 6 and 1 give 5 + 0 +
                // 84 + 21 = 110.
                const UnitPrice& price = kPrices[slot][level];
                // Weighted in integer arithmetic, then stored as a double.
                const std::int32_t weighted = price.resource1 + 3 * price.resource2 +
                                              14 * price.resource3 + 21 * price.resource4;
                economy[slot][level] = {static_cast<double>(weighted), kUpkeep[slot][level]};
            }
        }
        for (int monsterLevel = 0; monsterLevel < kMonsterLevelCount; ++monsterLevel) {
            for (int slot = 0; slot < kSlotCount; ++slot) {
                monsters[monsterLevel][static_cast<std::size_t>(slot)] = kMonsters[monsterLevel][slot];
            }
        }
    }

    // Expects the knight figures to be in place, since mostly it changes a single field of an
    // entry. Ruins are not touched and so keep the knight figures throughout.
    constexpr void applyFactionDifferences() {
        constexpr int carrier = slotIndex(UnitClass::Carrier);
        for (Faction faction : {Faction::Elf, Faction::DarkElf, Faction::Demon}) {
            for (UnitStats& level : stats[static_cast<int>(faction)][carrier]) {
                level.ability = 50;
            }
        }
        constexpr double elfHealing[] = {2, 3, 4};
        constexpr double darkElfAbsorb[] = {20, 40, 60};
        // Replaces whole entries, so the last two figures, equal to the knights', have to be
        // repeated here.
        constexpr UnitStats demonMercenary[] = {{5, 6, 7, 1, 0}, {8, 9, 10, 1, 0}, {11, 12, 13, 1, 0}};
        for (int level = 0; level < kUnitLevelCount; ++level) {
            stats[static_cast<int>(Faction::Elf)][slotIndex(UnitClass::Healer)][level].ability =
                elfHealing[level];
            stats[static_cast<int>(Faction::DarkElf)][slotIndex(UnitClass::Mage)][level].ability =
                darkElfAbsorb[level];
            stats[static_cast<int>(Faction::Demon)][slotIndex(UnitClass::Mercenary)][level] =
                demonMercenary[level];
        }
    }
};

// Built by the compiler: no start-up work and no guard on every look-up.
constexpr Catalogue kCatalogue;

const Catalogue& catalogue() { return kCatalogue; }

// Maps class codes 1..8 to rows 0..7, so Archer, code 5, is row 4. The range is checked only where
// assert is active; callers must pass a valid class in any build.
int classRow(UnitClass unitClass) {
    assert(unitClass >= UnitClass::Carrier && unitClass <= UnitClass::Mage);
    return slotIndex(unitClass);
}

// Levels 1..3 become rows 0..2, under the same condition as classRow.
int levelRow(int level) {
    assert(isValidUnitLevel(level));
    return level - 1;
}

// The tables are written out by hand for 8 classes of 3 levels. If either constant grew, the
// missing rows would silently become zeros; this stops the build instead.
static_assert(kClassLevelRows == 24);

} // namespace

// The faction is used as an index directly because its enumerators start at 0, unlike classes and
// levels.
const UnitStats& unitStats(Faction faction, UnitClass unitClass, int level) {
    return catalogue().stats[static_cast<int>(faction)][classRow(unitClass)][levelRow(level)];
}

const UnitPrice& unitPrice(UnitClass unitClass, int level) {
    return kPrices[classRow(unitClass)][levelRow(level)];
}

const UnitEconomy& unitEconomy(UnitClass unitClass, int level) {
    return catalogue().economy[classRow(unitClass)][levelRow(level)];
}

// The array index serves as the class row, since slot k holds class k. Each of the eight slots is
// looked up, so a slot without troops needs a level of 1..3 as well.
SlotArray<double> weightedPrices(const SlotArray<std::uint8_t>& levels) {
    SlotArray<double> prices;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        prices[slot] = catalogue().economy[slot][levelRow(levels[slot])].weightedPrice;
    }
    return prices;
}

// Takes levels 1..7. Levels 6 and 7 have equal line-ups, with all slots present at unit level 3.
const MonsterComposition& monsterComposition(int monsterLevel) {
    assert(monsterLevel >= 1 && monsterLevel <= kMonsterLevelCount);
    return catalogue().monsters[monsterLevel - 1];
}

// Exact has no figure of its own in the stats and gets the average, like Avg.
double catalogueAttack(const UnitStats& stats, AttackLevel level) {
    switch (level) {
    case AttackLevel::Min:
        return stats.attackMin;
    case AttackLevel::Max:
        return stats.attackMax;
    case AttackLevel::Avg:
    case AttackLevel::Exact:
        break;
    }
    return stats.attackAvg;
}

// The names follow the class codes. A name left out of the list would not fail to compile but
// leave an empty text at the end.
std::string_view className(UnitClass unitClass) {
    static constexpr std::string_view kNames[kSlotCount] = {
        "носильщик", "воин", "всадник", "летающий", "стрелок", "лекарь", "наёмник", "маг"};
    return kNames[classRow(unitClass)];
}

// Indexed by the enumerator's value, so the list must keep the order of StatWord. The trailing
// space of the last three words is part of the returned text.
std::string_view statWord(StatWord word) {
    static constexpr std::string_view kWords[] = {"атака",      "защита", "здоровье",
                                                  "поглощает ", "лечит ", "преследует "};
    return kWords[static_cast<int>(word)];
}

// The order must match the Faction enumerators, whose values are the indices.
std::string_view factionName(Faction faction) {
    static constexpr std::string_view kNames[kFactionCount] = {"Рыцарь", "Эльф", "Т. эльф",
                                                               "Демон", "Руины"};
    return kNames[static_cast<int>(faction)];
}

} // namespace torvik
