/*
 * Pins the constant unit, price, monster, tower and siege tables to figures written out by hand,
 * so a number changed in the data fails here. Most tests walk slots and levels, fetch one entry
 * through the lookup function and compare it with a literal table; the parameterised cases repeat
 * chosen figures by class name. Slots and unit levels count from 1 in the lookups, while the
 * tables here are indexed from 0, hence the repeated minus one. Doubles are compared exactly, so a
 * figure has to be the same double on both sides. The tests share only constants and can run in
 * any order.
 */
#include "data/battle_tables.h"
#include "data/unit_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

// Written out by hand because an enum cannot be iterated: a faction added to the enum is not
// checked by the loops until it is listed here too.
constexpr Faction kAllFactions[] = {Faction::Knight, Faction::Elf, Faction::DarkElf, Faction::Demon,
                                    Faction::Ruins};

// Relies on the numeric values of UnitClass being the slot numbers 1 to 8, so slot 6 becomes
// Healer and slot 8 Mage. The cast checks no range; callers keep the slot within 1 to kSlotCount.
UnitClass classOf(int slot) {
    return static_cast<UnitClass>(slot);
}

// The Knight figures by class (rows) and level (columns): min, avg, max, health, ability.
constexpr UnitStats kKnight[kSlotCount][kUnitLevelCount] = {
    {{0, 0, 0, 8, 100}, {0, 0, 0, 12, 100}, {0, 0, 0, 15, 100}},
    {{2, 2.5, 3, 10, 0}, {4, 5, 6, 15, 0}, {6, 7, 8, 25, 0}},
    {{3, 3.5, 4, 15, 0}, {5, 6, 7, 25, 0}, {8, 9, 10, 35, 0}},
    {{4, 5, 6, 20, 0}, {8, 9, 10, 30, 0}, {10, 11, 12, 40, 0}},
    {{25, 30, 35, 6, 0}, {35, 40, 45, 10, 0}, {45, 50, 55, 15, 0}},
    {{0, 0, 0, 10, 1}, {1, 1, 1, 15, 2}, {1, 1.5, 2, 20, 3}},
    {{3, 4, 5, 1, 0}, {5, 6, 7, 1, 0}, {7, 8, 9, 1, 0}},
    {{3, 3, 3, 5, 10}, {4, 4, 4, 10, 20}, {5, 5, 5, 15, 30}},
};

// A row where a faction differs from the Knight; every other row is the Knight's.
struct FactionRow {
    Faction faction;
    // Slot and level count from 1 here, unlike the indices of kKnight.
    int slot;
    int level;
    UnitStats stats;
};

// Each entry replaces the whole row, so figures equal to the Knight's are repeated as well: for
// slot 6 of the Elf only the ability moves, from 1, 2, 3 to 2, 3, 4. The Ruins have no entry,
// which makes the tests expect the Knight's figures for them throughout.
constexpr FactionRow kDifferences[] = {
    {Faction::Elf, 1, 1, {0, 0, 0, 8, 50}},      {Faction::Elf, 1, 2, {0, 0, 0, 12, 50}},
    {Faction::Elf, 1, 3, {0, 0, 0, 15, 50}},     {Faction::Elf, 6, 1, {0, 0, 0, 10, 2}},
    {Faction::Elf, 6, 2, {1, 1, 1, 15, 3}},      {Faction::Elf, 6, 3, {1, 1.5, 2, 20, 4}},
    {Faction::DarkElf, 1, 1, {0, 0, 0, 8, 50}},  {Faction::DarkElf, 1, 2, {0, 0, 0, 12, 50}},
    {Faction::DarkElf, 1, 3, {0, 0, 0, 15, 50}}, {Faction::DarkElf, 8, 1, {3, 3, 3, 5, 20}},
    {Faction::DarkElf, 8, 2, {4, 4, 4, 10, 40}}, {Faction::DarkElf, 8, 3, {5, 5, 5, 15, 60}},
    {Faction::Demon, 1, 1, {0, 0, 0, 8, 50}},    {Faction::Demon, 1, 2, {0, 0, 0, 12, 50}},
    {Faction::Demon, 1, 3, {0, 0, 0, 15, 50}},   {Faction::Demon, 7, 1, {5, 6, 7, 1, 0}},
    {Faction::Demon, 7, 2, {8, 9, 10, 1, 0}},    {Faction::Demon, 7, 3, {11, 12, 13, 1, 0}},
};

// Looks for an override first and falls back to the Knight. Demon, slot 7, level 3 finds {11, 12,
// 13, 1, 0}; Ruins with the same slot and level match nothing and get {7, 8, 9, 1, 0}. The
// reference points into a constant table of static lifetime, so it stays valid after the call.
const UnitStats& expectedStats(Faction faction, int slot, int level) {
    for (const FactionRow& row : kDifferences) {
        if (row.faction == faction && row.slot == slot && row.level == level) {
            return row.stats;
        }
    }
    // Slot 7, level 3 reads row 6, column 2. A slot or level of 0 would index before the table.
    return kKnight[slot - 1][level - 1];
}

// Compares field by field with EXPECT, which does not stop at the first mismatch, so one run
// reports each field that differs in a row.
void expectSameStats(const UnitStats& actual, const UnitStats& expected, const std::string& where) {
    // Adds the faction, slot and level to the messages of the checks below; without it a failure
    // would show two numbers and not say which row they came from.
    SCOPED_TRACE(where);
    EXPECT_EQ(actual.attackMin, expected.attackMin);
    EXPECT_EQ(actual.attackAvg, expected.attackAvg);
    EXPECT_EQ(actual.attackMax, expected.attackMax);
    EXPECT_EQ(actual.health, expected.health);
    EXPECT_EQ(actual.ability, expected.ability);
}

// Covers five factions, eight slots and three levels, 120 rows in all. An override that leaks into
// another faction is caught as surely as one that is missing, because rows without an entry are
// held to the Knight's figures.
TEST(UnitCatalogue, EveryFactionHoldsTheKnightFiguresExceptItsOwnRows) {
    for (Faction faction : kAllFactions) {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            for (int level = 1; level <= kUnitLevelCount; ++level) {
                expectSameStats(unitStats(faction, classOf(slot), level),
                                expectedStats(faction, slot, level),
                                std::string(factionName(faction)) + " slot " +
                                    std::to_string(slot) + " level " + std::to_string(level));
            }
        }
    }
}

// One lookup with its expected result: faction, class and level choose the row, attackLevel
// chooses the min, avg or max figure in it.
struct AttackCase {
    Faction faction;
    UnitClass unitClass;
    int level;
    AttackLevel attackLevel;
    double attack;
};

class CatalogueAttack : public testing::TestWithParam<AttackCase> {};

// Chains two steps, the row lookup and the choice of a figure within the row, so a failure can
// come from either. The full table test above checks the rows alone and tells the two apart.
TEST_P(CatalogueAttack, PicksTheFigureOfTheTroopAttackLevel) {
    const AttackCase& c = GetParam();
    EXPECT_EQ(catalogueAttack(unitStats(c.faction, c.unitClass, c.level), c.attackLevel), c.attack);
}

// The three Warrior cases share one row, 2, 2.5 and 3, so mixing up two columns cannot pass. Demon
// against Knight mercenaries at level 3, 13 against 9, shows that the faction's own row is used.
// The Healer cases cover a row of zeros and, at level 3, an average that is not whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueAttack,
    testing::Values(AttackCase{Faction::Demon, UnitClass::Mercenary, 3, AttackLevel::Max, 13},
                    AttackCase{Faction::Knight, UnitClass::Mercenary, 3, AttackLevel::Max, 9},
                    AttackCase{Faction::Demon, UnitClass::Mercenary, 1, AttackLevel::Min, 5},
                    AttackCase{Faction::Knight, UnitClass::Warrior, 1, AttackLevel::Min, 2},
                    AttackCase{Faction::Knight, UnitClass::Warrior, 1, AttackLevel::Avg, 2.5},
                    AttackCase{Faction::Knight, UnitClass::Warrior, 1, AttackLevel::Max, 3},
                    AttackCase{Faction::Knight, UnitClass::Healer, 1, AttackLevel::Min, 0},
                    AttackCase{Faction::Knight, UnitClass::Healer, 1, AttackLevel::Avg, 0},
                    AttackCase{Faction::Knight, UnitClass::Healer, 1, AttackLevel::Max, 0},
                    AttackCase{Faction::Elf, UnitClass::Healer, 3, AttackLevel::Avg, 1.5},
                    AttackCase{Faction::Ruins, UnitClass::Archer, 3, AttackLevel::Max, 55}));

struct AbilityCase {
    Faction faction;
    // The class is named here instead of computed from a slot, so these cases do not depend on
    // classOf.
    UnitClass unitClass;
    int level;
    double ability;
};

class CatalogueAbility : public testing::TestWithParam<AbilityCase> {};

// Checks the ability through enumerator names; together with the slot-based table test this ties
// each named class to its slot.
TEST_P(CatalogueAbility, MatchesTheFactionsClassFigure) {
    const AbilityCase& c = GetParam();
    EXPECT_EQ(unitStats(c.faction, c.unitClass, c.level).ability, c.ability);
}

// The cases come in contrasts: a level 1 healer has 2 for the Elf and 1 for the Knight, and a
// level 3 mage has 60 for the DarkElf but 30 for the other four factions.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueAbility,
                         testing::Values(AbilityCase{Faction::Elf, UnitClass::Healer, 1, 2},
                                         AbilityCase{Faction::Knight, UnitClass::Healer, 1, 1},
                                         AbilityCase{Faction::DarkElf, UnitClass::Mage, 3, 60},
                                         AbilityCase{Faction::Knight, UnitClass::Mage, 3, 30},
                                         AbilityCase{Faction::Elf, UnitClass::Mage, 3, 30},
                                         AbilityCase{Faction::Demon, UnitClass::Mage, 3, 30},
                                         AbilityCase{Faction::Ruins, UnitClass::Mage, 3, 30},
                                         AbilityCase{Faction::Ruins, UnitClass::Carrier, 2, 100},
                                         AbilityCase{Faction::Demon, UnitClass::Carrier, 2, 50}));

// resource1..4, weighted price and upkeep by class (rows) and level (columns).
struct PriceRow {
    // Prices carry no faction: the lookups take only class and level, so one table serves
    // everybody.
    UnitPrice price;
    // Kept as a literal, not computed from the price beside it, so that the price and the derived
    // figure are checked independently.
    double weightedPrice;
    double upkeep;
};

// Upkeep such as 0.1 or 0.3 has no exact binary form. The exact comparison holds when the data
// carries the same decimal, but a product such as 3 * 0.1 gives a slightly different double from
// 0.3 and would fail.
constexpr PriceRow kPrices[kSlotCount][kUnitLevelCount] = {
    {{{3, 25, 0, 0}, 78, 0.1}, {{4, 12, 4, 0}, 96, 0.1}, {{5, 0, 6, 1}, 110, 0.1}},
    {{{5, 60, 0, 0}, 185, 0.2}, {{7, 67, 8, 0}, 320, 0.3}, {{10, 0, 12, 15}, 493, 0.4}},
    {{{13, 85, 0, 0}, 268, 0.2}, {{19, 0, 31, 0}, 453, 0.4}, {{26, 0, 42, 2}, 656, 0.6}},
    {{{16, 118, 0, 0}, 370, 0.3}, {{20, 0, 42, 0}, 608, 0.5}, {{27, 0, 49, 3}, 776, 0.7}},
    {{{16, 158, 0, 0}, 490, 0.4}, {{26, 168, 15, 0}, 740, 0.7}, {{33, 0, 22, 32}, 1013, 0.9}},
    {{{25, 0, 200, 35}, 3560, 3.0}, {{35, 0, 300, 45}, 5180, 4.6}, {{50, 0, 400, 60}, 6910, 6.1}},
    {{{75, 0, 0, 0}, 75, 0.1}, {{90, 0, 0, 0}, 90, 0.1}, {{105, 0, 0, 0}, 105, 0.1}},
    {{{80, 0, 0, 107}, 2327, 2.1}, {{118, 0, 0, 150}, 3268, 2.9}, {{190, 0, 0, 200}, 4390, 3.9}},
};

TEST(UnitEconomy, PricesWeightedPricesAndUpkeepOfEveryClassAndLevel) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        for (int level = 1; level <= kUnitLevelCount; ++level) {
            // Declared inside the inner loop so that the label is replaced for each pair; it
            // covers all the checks of this pass.
            SCOPED_TRACE("slot " + std::to_string(slot) + " level " + std::to_string(level));
            const PriceRow& expected = kPrices[slot - 1][level - 1];
            const UnitPrice& price = unitPrice(classOf(slot), level);
            EXPECT_EQ(price.resource1, expected.price.resource1);
            EXPECT_EQ(price.resource2, expected.price.resource2);
            EXPECT_EQ(price.resource3, expected.price.resource3);
            EXPECT_EQ(price.resource4, expected.price.resource4);
            const UnitEconomy& economy = unitEconomy(classOf(slot), level);
            EXPECT_EQ(economy.weightedPrice, expected.weightedPrice);
            EXPECT_EQ(economy.upkeep, expected.upkeep);
        }
    }
}

// Recomputes the weighted price from the library's own prices, so it tests the formula where the
// table test above tests the numbers. Changing one price without its weighted price fails here.
TEST(UnitEconomy, WeightedPriceIsDerivedFromTheFourResources) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        for (int level = 1; level <= kUnitLevelCount; ++level) {
            const UnitPrice& p = unitPrice(classOf(slot), level);
            // The weights are 1, 3, 14 and 21. A level 1 carrier costs 3 and 25, giving 3 + 3 * 25
            // = 78. Whole numbers of this size convert to double exactly, so comparing with a
            // double is sound.
            const int weighted =
                p.resource1 + 3 * p.resource2 + 14 * p.resource3 + 21 * p.resource4;
            EXPECT_EQ(unitEconomy(classOf(slot), level).weightedPrice, weighted)
                << "slot " << slot << " level " << level;
        }
    }
    // Spells out one case with literal prices, 33 + 0 + 308 + 672 = 1013, so it still holds the
    // result fixed if the looked-up prices and the derived figure were to change together.
    EXPECT_EQ(unitEconomy(UnitClass::Archer, 3).weightedPrice, 33 + 3 * 0 + 14 * 22 + 21 * 32);
}

// Only the first resource of a mercenary is non-zero and its weight is 1, so the weighted price
// equals that resource: 75, 90 and 105 by level.
TEST(UnitEconomy, MercenariesHaveHealthOneUpkeepATenthAndCostTheirFirstResource) {
    for (int level = 1; level <= kUnitLevelCount; ++level) {
        for (Faction faction : kAllFactions) {
            // Health is asked of each faction because the Demon has mercenary rows of its own,
            // which must keep health 1 while the attack rises.
            EXPECT_EQ(unitStats(faction, UnitClass::Mercenary, level).health, 1);
        }
        EXPECT_EQ(unitEconomy(UnitClass::Mercenary, level).upkeep, 0.1);
        EXPECT_EQ(unitEconomy(UnitClass::Mercenary, level).weightedPrice,
                  unitPrice(UnitClass::Mercenary, level).resource1);
    }
}

// Unit level per slot; 0 marks an absent slot, whose level button shows `absentLevel`.
struct MonsterRow {
    int levels[kSlotCount];
    // An absent slot still carries a unit level. Monster level 3 lacks slots 2 and 3, yet both are
    // expected to report level 2.
    int absentLevel;
};

// Row 0 is monster level 1. The last two rows have no absent slot, so their absentLevel is not
// used.
constexpr MonsterRow kMonsters[kMonsterLevelCount] = {
    {{1, 1, 1, 0, 0, 0, 0, 0}, 1}, {{1, 0, 2, 1, 0, 0, 0, 0}, 1}, {{2, 0, 0, 2, 1, 1, 1, 1}, 2},
    {{3, 2, 0, 0, 2, 2, 2, 2}, 2}, {{3, 0, 0, 0, 0, 3, 3, 3}, 3}, {{3, 3, 3, 3, 3, 3, 3, 3}, 3},
    {{3, 3, 3, 3, 3, 3, 3, 3}, 3},
};

// Checks presence and unit level separately: a slot that is wrongly present can still show the
// right level, and the reverse.
TEST(MonsterComposition, EveryMonsterLevelHasItsClassesAndUnitLevels) {
    for (int monsterLevel = 1; monsterLevel <= kMonsterLevelCount; ++monsterLevel) {
        const MonsterRow& expected = kMonsters[monsterLevel - 1];
        const MonsterComposition& actual = monsterComposition(monsterLevel);
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            SCOPED_TRACE("monster level " + std::to_string(monsterLevel) + " slot " +
                         std::to_string(slot));
            // The composition is indexed from 0 by slot; the cast turns the signed loop variable
            // into the unsigned index type.
            const MonsterSlot& entry = actual[static_cast<std::size_t>(slot - 1)];
            const int level = expected.levels[slot - 1];
            EXPECT_EQ(entry.present, level != 0);
            // For an absent slot the level must be the row's absentLevel, not 0, since 0 is only
            // this table's mark for absence.
            EXPECT_EQ(entry.unitLevel, level != 0 ? level : expected.absentLevel);
        }
    }
}

// States monster level 5 a second time without the table. The absent slots 2 to 5 must show level
// 3 as well, so unitLevel alone does not tell whether a slot is filled.
TEST(MonsterComposition, LevelFiveHasOnlyCarriersHealersMercenariesAndMagesAtLevelThree) {
    const MonsterComposition& five = monsterComposition(5);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const bool expected = slot == 1 || slot == 6 || slot == 7 || slot == 8;
        EXPECT_EQ(five[static_cast<std::size_t>(slot - 1)].present, expected) << "slot " << slot;
        EXPECT_EQ(five[static_cast<std::size_t>(slot - 1)].unitLevel, 3) << "slot " << slot;
    }
}

TEST(CatalogueWords, ClassStatAndFactionWordsInTheirOrder) {
    // Listed in slot order, so the loop also fixes which word belongs to which slot number.
    const char* classes[] = {"носильщик", "воин",   "всадник", "летающий",
                             "стрелок",   "лекарь", "наёмник", "маг"};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(className(classOf(slot)), classes[slot - 1]);
    }
    EXPECT_EQ(statWord(StatWord::Attack), "атака");
    EXPECT_EQ(statWord(StatWord::Defence), "защита");
    EXPECT_EQ(statWord(StatWord::Health), "здоровье");
    // The space at the end of these three words is part of the expected text; the first three stat
    // words have none.
    EXPECT_EQ(statWord(StatWord::Absorbs), "поглощает ");
    EXPECT_EQ(statWord(StatWord::Heals), "лечит ");
    EXPECT_EQ(statWord(StatWord::Pursues), "преследует ");
    EXPECT_EQ(factionName(Faction::Knight), "Рыцарь");
    EXPECT_EQ(factionName(Faction::Elf), "Эльф");
    EXPECT_EQ(factionName(Faction::DarkElf), "Т. эльф");
    EXPECT_EQ(factionName(Faction::Demon), "Демон");
    EXPECT_EQ(factionName(Faction::Ruins), "Руины");
}

TEST(BattleTables, OrdinaryTowerAttackByLevelAndTroopAttackLevel) {
    // Indexed by level itself, with columns min, avg and max. Level 0 is a real row of zeros,
    // which is why the size is the highest level plus one and the loop starts at 0.
    const double expected[kMaxTowerLevel + 1][3] = {
        {0, 0, 0},          {600, 650, 700},       {1100, 1150, 1200},    {2000, 2250, 2500},
        {5000, 6000, 7000}, {10000, 11000, 12000}, {15000, 16500, 18000}, {20000, 22500, 25000},
    };
    for (int level = 0; level <= kMaxTowerLevel; ++level) {
        EXPECT_EQ(towerAttack(level, AttackLevel::Min), expected[level][0]) << "level " << level;
        EXPECT_EQ(towerAttack(level, AttackLevel::Avg), expected[level][1]) << "level " << level;
        EXPECT_EQ(towerAttack(level, AttackLevel::Max), expected[level][2]) << "level " << level;
    }
}

TEST(BattleTables, MagicTowerFactorByLevel) {
    // The steps are uneven, 0.5 first, then 0.2 each and 0.3 for the last level, so no single
    // linear formula reproduces the factors. Level 0 gives 0.
    const double expected[kMaxTowerLevel + 1] = {0, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.8};
    for (int level = 0; level <= kMaxTowerLevel; ++level) {
        EXPECT_EQ(magicTowerFactor(level), expected[level]) << "level " << level;
    }
}

TEST(BattleTables, FortificationLossesAndDefenceByLevel) {
    // Fortification levels start at 1, so these arrays are read with level - 1, unlike the tower
    // and siege arrays, which hold an entry for level 0.
    const int losses[] = {30, 60, 90, 120, 150, 180, 210};
    const int defence[] = {2, 3, 4, 5, 6, 7, 8};
    for (int level = 1; level <= kBuildingLevelCount; ++level) {
        EXPECT_EQ(fortificationFigures(level).enemyLosses, losses[level - 1]) << "level " << level;
        EXPECT_EQ(fortificationFigures(level).garrisonDefence, defence[level - 1])
            << "level " << level;
    }
    // Repeats level 4 with literal figures, so a shift by one in the arrays and the data together
    // would still be noticed.
    EXPECT_EQ(fortificationFigures(4).enemyLosses, 120);
    EXPECT_EQ(fortificationFigures(4).garrisonDefence, 5);
}

TEST(BattleTables, BallistaTrojanHorseAndExperienceDivisor) {
    // The three arrays are indexed by the siege level directly; the entry for level 0 is zero in
    // each.
    const int damage[] = {0, 5000, 10000, 15000, 20000, 25000};
    const int share[] = {0, 2, 4, 6, 8, 10};
    const int horse[] = {0, 1000, 2000, 3000, 4000, 5000};
    for (int level = 0; level <= kMaxSiegeLevel; ++level) {
        EXPECT_EQ(ballistaFigures(level).damage, damage[level]) << "level " << level;
        EXPECT_EQ(ballistaFigures(level).sharePercent, share[level]) << "level " << level;
        EXPECT_EQ(trojanHorseLosses(level), horse[level]) << "level " << level;
    }
    // The flag alone picks the divisor. For the same dividend, 5000 gives forty times the result
    // of 200000.
    EXPECT_EQ(heroExperienceDivisor(true), 5000);
    EXPECT_EQ(heroExperienceDivisor(false), 200000);
}

} // namespace
} // namespace torvik
