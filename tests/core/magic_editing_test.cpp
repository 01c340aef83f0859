/*
 * Exercises the logic behind the magic editing dialog without a window. A `MagicEditRow` holds
 * what the user has chosen, with the amount as text, and `entryFromRow` turns it into a
 * `MagicEntry` or nothing. The choose functions change the row in place and also correct fields
 * that no longer fit together, so the result depends on the order of the calls. `addEntryFromRow`
 * joins conversion and list, and reports a refusal as text.
 */
#include "magic/magic_editing.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

// Target codes as stored in the row and the entry; 3 is the one shown as "на противника".
constexpr int kSelf = 1;
constexpr int kEnemy = 3;

TEST(MagicEditing, TheDefaultRowMakesTheDefaultLine) {
    const std::optional<MagicEntry> entry = entryFromRow(MagicEditRow{});
    ASSERT_TRUE(entry);
    EXPECT_EQ(magicLineText(*entry), "< Все террайны >-< на себя >-< все юниты >-< атака >-< +5% >");
}

// The fields get values that differ from the default line, so one that is dropped shows up in the
// text. The way back through the row must lose nothing, although the amount becomes a string
// there.
TEST(MagicEditing, AListLineNamesEveryField) {
    MagicEntry entry;
    entry.terrain = 5;
    entry.target = 3;
    entry.unitClass = 2;
    entry.stat = 2;
    entry.negative = 1;
    entry.amount = 10;
    entry.absolute = 1;
    EXPECT_EQ(magicLineText(entry), "< Горы >-< на противника >-< воин >-< защита >-< -10ед. >");
    EXPECT_EQ(rowFromEntry(entry).amount, "10");
    EXPECT_EQ(*entryFromRow(rowFromEntry(entry)), entry);
}

TEST(MagicEditing, TerrorReadsTheOtherWayRound) {
    MagicEditRow row;
    // A class is set first to show that choosing terror puts it back to 0, all units.
    row.unitClass = 3;
    chooseStat(row, static_cast<int>(EffectStat::Terror));
    EXPECT_TRUE(row.negative);
    EXPECT_FALSE(row.absolute);
    EXPECT_EQ(row.unitClass, 0);
    // Only the target changes here, yet the sign flips: terror is negative on one's own side and
    // positive on the enemy.
    chooseTarget(row, kEnemy);
    EXPECT_FALSE(row.negative);
}

TEST(MagicEditing, FinishingTheWoundedTargetsTheEnemysHealers) {
    MagicEditRow row;
    chooseStat(row, static_cast<int>(EffectStat::NoResurrect));
    EXPECT_EQ(row.target, kEnemy);
    EXPECT_EQ(row.unitClass, 6);
    EXPECT_TRUE(row.negative);

    // The branches work on copies because `chooseClass` may replace the stat; `row` must still
    // hold NoResurrect for the last step.
    MagicEditRow warriors = row;
    chooseClass(warriors, 2);
    EXPECT_EQ(warriors.stat, static_cast<int>(EffectStat::Attack));
    EXPECT_FALSE(warriors.absolute);

    MagicEditRow everyone = row;
    // Class 0 includes the healers, so the stat can stay, while warriors alone force it back to
    // attack in percent.
    chooseClass(everyone, 0);
    EXPECT_EQ(everyone.stat, static_cast<int>(EffectStat::NoResurrect));

    // Aiming at one's own side replaces the stat with health and clears the minus sign.
    chooseTarget(row, kSelf);
    EXPECT_EQ(row.stat, static_cast<int>(EffectStat::Health));
    EXPECT_FALSE(row.negative);
}

TEST(MagicEditing, AbsorptionBelongsToMagesAndPursuitToPursuers) {
    MagicEditRow row;
    chooseStat(row, static_cast<int>(EffectStat::MageAbsorbMain));
    EXPECT_TRUE(row.absolute);
    EXPECT_EQ(row.unitClass, 8);
    // Leaving the mages drops both the stat and the absolute unit that came with it.
    chooseClass(row, 2);
    EXPECT_EQ(row.stat, static_cast<int>(EffectStat::Attack));
    EXPECT_FALSE(row.absolute);

    // The row still has class 2 from the step above; the class is chosen afterwards, so this
    // checks what `chooseClass` keeps or replaces.
    chooseStat(row, static_cast<int>(EffectStat::Pursuit));
    chooseClass(row, 4); // flyers pursue
    EXPECT_EQ(row.stat, static_cast<int>(EffectStat::Pursuit));
    chooseClass(row, 7); // mercenaries do not
    EXPECT_EQ(row.stat, static_cast<int>(EffectStat::Attack));
}

TEST(MagicEditing, AnEmptyOrOversizedAmountIsRefused) {
    MagicEditRow row;
    row.amount = "";
    EXPECT_FALSE(entryFromRow(row));
    // One above the largest 32-bit signed integer. Zero, by contrast, is a valid amount.
    row.amount = "2147483648";
    EXPECT_FALSE(entryFromRow(row));
    row.amount = "0";
    EXPECT_TRUE(entryFromRow(row));
}

// One call removes at most one zero, and only when another character follows it, so a lone "0"
// stays and "007" needs two calls to become "7".
TEST(MagicEditing, NumberFieldsLoseOneLeadingZeroAtATime) {
    EXPECT_EQ(tidyNumberText("05"), "5");
    EXPECT_EQ(tidyNumberText("00"), "0");
    EXPECT_EQ(tidyNumberText("007"), "07");
    EXPECT_EQ(tidyNumberText(tidyNumberText("007")), "7");
    EXPECT_EQ(tidyNumberText("0"), "0");
    EXPECT_EQ(tidyNumberText(""), "");
    EXPECT_EQ(tidyNumberText("120"), "120");
}

TEST(MagicEditing, ApplyingTheRowAppendsOrSaysWhyNot) {
    MagicList list;
    // An empty string means the entry was added; otherwise the text is the reason and the list
    // stays as it was.
    EXPECT_EQ(addEntryFromRow(list, MagicEditRow{}), "");
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list[0], *entryFromRow(MagicEditRow{}));

    MagicEditRow empty;
    empty.amount = "";
    EXPECT_EQ(addEntryFromRow(list, empty),
              "Укажите величину навыка или заклинания: целое число от 0 до 2147483647.");
    EXPECT_EQ(list.count, 1);

    while (!list.full()) {
        list.add(MagicEntry{});
    }
    // Comparing with a copy, not just the count, also catches an entry overwritten by the refused
    // call.
    const MagicList full = list;
    EXPECT_EQ(addEntryFromRow(list, MagicEditRow{}), "В списке уже 100 навыков и заклинаний: больше не помещается.");
    EXPECT_EQ(list, full);
}

TEST(MagicEditing, TheDefenderHasNoCatapult) {
    struct Case {
        Side side;
        int index;
        SiegeWeapon weapon;
    };
    // The same index 0 means a different weapon on each side: the defender gets the ballista for
    // both.
    for (const Case& c : {Case{Side::Attacker, 0, SiegeWeapon::Catapult}, Case{Side::Attacker, 1, SiegeWeapon::Ballista},
                          Case{Side::Defender, 0, SiegeWeapon::Ballista}, Case{Side::Defender, 1, SiegeWeapon::Ballista}}) {
        EXPECT_EQ(chooseWeapon(c.side, c.index), c.weapon) << static_cast<int>(c.side) << " picks " << c.index;
    }
    // The captions are indexed by the enum value, so their order must follow `SiegeWeapon`.
    EXPECT_EQ(weaponItems()[static_cast<std::size_t>(SiegeWeapon::Catapult)], "катапульта");
    EXPECT_EQ(weaponItems()[static_cast<std::size_t>(SiegeWeapon::Ballista)], "баллиста");
}

// The signs are compared with their spaces, which differ between fields: the defender's tower sign
// has a leading space, the other two have none.
TEST(MagicEditing, TheCaptionsNameTheSideAndItsSigns) {
    const MagicDialogCaptions attacker = magicDialogCaptions(Side::Attacker);
    EXPECT_EQ(attacker.title, "Атакующий 1. Добавить магию.");
    EXPECT_EQ(attacker.fortificationSign, " -");
    EXPECT_EQ(attacker.magicTowerSign, " -");
    EXPECT_EQ(attacker.towerSign, " -");
    const MagicDialogCaptions defender = magicDialogCaptions(Side::Defender);
    EXPECT_EQ(defender.title, "Защитник 1. Добавить магию.");
    EXPECT_EQ(defender.fortificationSign, "+");
    EXPECT_EQ(defender.magicTowerSign, "+");
    EXPECT_EQ(defender.towerSign, " +");
}

} // namespace
} // namespace torvik
