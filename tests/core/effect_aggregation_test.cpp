/*
 * Follows magic entries and siege means from their raw form to the numbers used in battle and the
 * lines of the report. collectMagic gathers one side's entries into an own and a hostile matrix,
 * which the Collecting tests read directly. The DefenceCap and most Combining tests go through
 * prepareBattle, where both sides' magic meets and the limits apply. The MagicSection tests
 * compare the written Russian lines exactly, spaces included.
 */
#include "data/unit_catalogue.h"
#include "engine/prepare_battle.h"
#include "magic/effect_aggregation.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace torvik {
namespace {

using test::magic;

constexpr int kAllTerrains = 0;
constexpr int kAllUnits = 0;

// cell() takes class numbers from 1 to kSlotCount, while the Combining tests index matrix rows
// directly from 0.
double own(const CollectedMagic& collected, int unitClass, EffectKind kind) {
    return cell(collected.own, unitClass, kind);
}

MagicList listOf(std::initializer_list<MagicEntry> entries) {
    MagicList list;
    for (const MagicEntry& entry : entries) {
        list.add(entry);
    }
    return list;
}

// The entry for all units also counts for class 2, which gets 20 + 30 = 50, while class 3 gets
// only the 30. Under Max class 2 keeps the larger 30.
TEST(Collecting, SumAddsEntriesAndMaxKeepsTheLargest) {
    const MagicList list = listOf({magic(kAllTerrains, EffectTarget::Self, 2, EffectStat::Attack, 20),
                                   magic(kAllTerrains, EffectTarget::Self, kAllUnits, EffectStat::Attack, 30)});
    EffectSettings settings = builtInEffectSettings();
    CollectedMagic summed = collectMagic(list, {}, 1, settings);
    EXPECT_EQ(own(summed, 2, EffectKind::Attack), 50);
    EXPECT_EQ(own(summed, 3, EffectKind::Attack), 30);
    EXPECT_TRUE(summed.magicShown);

    // Rules are held per effect kind, so this changes stacking for Attack alone.
    settings.rules[kindIndex(EffectKind::Attack)] = StackingRule::Max;
    CollectedMagic largest = collectMagic(list, {}, 1, settings);
    EXPECT_EQ(own(largest, 2, EffectKind::Attack), 30);
    EXPECT_EQ(own(largest, 8, EffectKind::Attack), 30);
}

// The entry bound to terrain 5 gives its 10 defence there and nothing on terrain 8, while the
// entry for all terrains still gives 5 health.
TEST(Collecting, TerrainBoundEntriesCountOnlyThere) {
    const MagicList list = listOf({magic(5, EffectTarget::Self, kAllUnits, EffectStat::Defence, 10),
                                   magic(kAllTerrains, EffectTarget::Self, kAllUnits, EffectStat::Health, 5)});
    const CollectedMagic onMountains = collectMagic(list, {}, 5, builtInEffectSettings());
    const CollectedMagic onSteppe = collectMagic(list, {}, 8, builtInEffectSettings());
    EXPECT_EQ(own(onMountains, 1, EffectKind::Defence), 10);
    EXPECT_EQ(own(onSteppe, 1, EffectKind::Defence), 0);
    EXPECT_EQ(own(onSteppe, 1, EffectKind::Health), 5);
}

// Both entries name all units, yet the tower absorption may land only in class 8 and the
// resurrection penalty only in class 6. The loop checks that every other class stays at zero.
TEST(Collecting, ClassBoundStatsReachOnlyTheirClass) {
    const MagicList list =
        listOf({magic(kAllTerrains, EffectTarget::Self, kAllUnits, EffectStat::MageAbsorbTower, 25),
                magic(kAllTerrains, EffectTarget::Enemy, kAllUnits, EffectStat::NoResurrect, 40)});
    const CollectedMagic collected = collectMagic(list, {}, 1, builtInEffectSettings());
    for (int c = 1; c <= kSlotCount; ++c) {
        EXPECT_EQ(own(collected, c, EffectKind::MageAbsorbTower), c == 8 ? 25 : 0) << c;
        EXPECT_EQ(cell(collected.hostile, c, EffectKind::NoResurrect), c == 6 ? 40 : 0) << c;
    }
}

TEST(Collecting, AllyEntriesAndForeignCodesChangeNothing) {
    MagicEntry broken = magic(kAllTerrains, EffectTarget::Self, kAllUnits, EffectStat::Attack, 10);
    // magic() takes an EffectStat, so the foreign code has to be written into the finished entry.
    // Such an entry must be skipped and must not make the section appear.
    broken.stat = 11;
    const MagicList list =
        listOf({magic(kAllTerrains, EffectTarget::Ally, kAllUnits, EffectStat::Attack, 50), broken});
    const CollectedMagic collected = collectMagic(list, {}, 1, builtInEffectSettings());
    EXPECT_FALSE(collected.magicShown);
    EXPECT_EQ(own(collected, 1, EffectKind::Attack), 0);
}

// Terror ignores the class of its entry: this one names class 3, but all classes receive it. The
// 120 is cut to 90 already while collecting, before the sides are combined.
TEST(Collecting, TerrorIsCappedAndReachesEveryClass) {
    const MagicList list = listOf({magic(kAllTerrains, EffectTarget::Enemy, 3, EffectStat::Terror, 120)});
    const CollectedMagic collected = collectMagic(list, {}, 1, builtInEffectSettings());
    for (int c = 1; c <= kSlotCount; ++c) {
        EXPECT_EQ(cell(collected.hostile, c, EffectKind::Terror), 90) << c;
    }
}

TEST(Collecting, SiegeMeansAloneShowTheSection) {
    SiegeInput siege;
    // These two values take part in the siege but have no line to show by themselves, so they must
    // not open the section. A tower change must.
    siege.trojanHorse = 3;
    siege.perRound = 100;
    EXPECT_FALSE(collectMagic({}, siege, 1, builtInEffectSettings()).magicShown);
    siege.towerChange = 5;
    EXPECT_TRUE(collectMagic({}, siege, 1, builtInEffectSettings()).magicShown);
}

struct ClampCase {
    const char* name;
    int defenceMagic;
    int maxDefenceMagic;
    double expectedDefence;
};

class DefenceCap : public ::testing::TestWithParam<ClampCase> {};

// The usual maximum is 50 and a MaxDefence entry raises it, but never past 75: 80 defence with a
// raise of 10 gives 60, and with a raise of 40 gives 75, not 90. A raise adds no defence itself,
// so 30 stays 30. The exact comparison relies on the scenario giving no other defence to slot 4.
TEST_P(DefenceCap, FollowsTheRaisedMaximumUpToItsLimit) {
    const ClampCase& c = GetParam();
    BattleScenario scenario;
    scenario.terrain = test::kSteppe; // away from home: no defence from the land
    test::addMagic(scenario.attacker,
                   {magic(kAllTerrains, EffectTarget::Self, kAllUnits, EffectStat::Defence, c.defenceMagic)});
    // Zero stands for no MaxDefence entry at all, which tests the default maximum.
    if (c.maxDefenceMagic != 0) {
        test::addMagic(scenario.attacker, {magic(kAllTerrains, EffectTarget::Self, kAllUnits,
                                                 EffectStat::MaxDefence, c.maxDefenceMagic)});
    }
    const BattleInput input = prepareBattle(scenario, nullptr);
    EXPECT_EQ(input.attacker.slot(4).defence, c.expectedDefence);
}

INSTANTIATE_TEST_SUITE_P(Limits, DefenceCap,
                         ::testing::Values(ClampCase{"DefaultMaximum", 80, 0, 50},
                                           ClampCase{"RaisedByTen", 80, 10, 60},
                                           ClampCase{"RaiseStopsAtSeventyFive", 80, 40, 75},
                                           ClampCase{"BelowTheCapUnchanged", 30, 40, 30}),
                         test::CaseName());

// Own terror works against the enemy's: 50 against 30 would leave a surplus of 20. Since a
// negative total is the share that flees, a positive one would mean extra troops, so the result
// must stop at 0.
TEST(Combining, OwnTerrorAgainstEnemyTerrorNeverAddsTroops) {
    BattleScenario scenario;
    test::addMagic(scenario.attacker, {magic(kAllTerrains, EffectTarget::Enemy, 0, EffectStat::Terror, 30)});
    test::addMagic(scenario.defender, {magic(kAllTerrains, EffectTarget::Self, 0, EffectStat::Terror, 50)});
    const BattleInput input = prepareBattle(scenario, nullptr);
    EXPECT_EQ(input.defenderEffects[0][kindIndex(EffectKind::Terror)], 0);
}

TEST(Combining, EnemyTerrorBecomesTheShareThatFlees) {
    BattleScenario scenario;
    test::addMagic(scenario.attacker, {magic(kAllTerrains, EffectTarget::Enemy, 0, EffectStat::Terror, 120)});
    Report report;
    const BattleInput input = prepareBattle(scenario, &report);
    // The sign turns between collecting and combining: the capped hostile 90 is stored as -90,
    // while the report line states it as a plain 90%.
    EXPECT_EQ(input.defenderEffects[7][kindIndex(EffectKind::Terror)], -90);
    const auto& lines = report.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "90% войск противника не участвует в бою"), lines.end());
}

// With no effects the total starts at 0, the lower limit would lift it to 40 and the upper one
// then cuts it to 10. Applying them the other way round would give 40. std::clamp is no
// substitute, because its behaviour is undefined when the bounds cross.
TEST(Combining, UpperLimitWinsWhenLimitsCross) {
    EffectSettings settings = builtInEffectSettings();
    settings.limits[kindIndex(EffectKind::Attack)] = {40, 10};
    const EffectMatrix totals = combineEffects({}, {}, {}, settings);
    EXPECT_EQ(totals[0][kindIndex(EffectKind::Attack)], 10);
}

std::vector<std::string> sectionLines(Side side, const MagicList& list, const SiegeInput& siege = {}) {
    Report report;
    // The same siege input goes to both calls: collecting uses it to decide whether the section is
    // shown, and the writer takes its lines from it.
    writeMagicSection(report, side, collectMagic(list, siege, 1, builtInEffectSettings()), siege);
    return report.lines();
}

// Only the level is set, so the catapult comes from the default weapon. The last empty string is
// the blank line that closes a section.
TEST(MagicSection, CatapultAloneWritesHeaderWeaponAndEmptyLine) {
    SiegeInput siege;
    siege.weaponLevel = 2;
    EXPECT_EQ(sectionLines(Side::Attacker, {}, siege),
              (std::vector<std::string>{"      Магия 1 атакующего:", "катапульта 2 уровня", ""}));
}

TEST(MagicSection, DefenderSiegeLinesReadAsIncreases) {
    SiegeInput siege;
    siege.weapon = SiegeWeapon::Ballista;
    siege.weaponLevel = 4;
    siege.fortificationLoss = 15;
    siege.magicTowerChange = 20;
    siege.towerChange = 25;
    EXPECT_EQ(sectionLines(Side::Defender, {}, siege),
              (std::vector<std::string>{"        Магия 1 защищающегося:", "баллиста 4 уровня",
                                        "потери на укреплениях +15%",
                                        "атака магических башен увеличена на 20%",
                                        "атака обычных башен увеличена на 25%", ""}));
    // Index 3 is the magic tower line, after the header, weapon and fortification losses. The same
    // positive 20 reads as a decrease for the attacker, so the wording depends on the side and not
    // on the sign.
    EXPECT_EQ(sectionLines(Side::Attacker, {}, siege)[3], "атака магических башен уменьшена на 20%");
}

// Classes without effects get no line, so only 2, 6 and 8 appear. Double spaces and the trailing
// separators belong to the expected text. Terror is written once after the classes, not within
// each.
TEST(MagicSection, OwnBlockListsEachClassPartInOrder) {
    const MagicList list = listOf({
        magic(kAllTerrains, EffectTarget::Self, 2, EffectStat::Attack, 20),
        magic(kAllTerrains, EffectTarget::Self, 2, EffectStat::Defence, 5),
        magic(kAllTerrains, EffectTarget::Self, 2, EffectStat::Health, 10),
        magic(kAllTerrains, EffectTarget::Self, 2, EffectStat::Pursuit, 15),
        magic(kAllTerrains, EffectTarget::Self, 6, EffectStat::Healing, 10),
        magic(kAllTerrains, EffectTarget::Self, 8, EffectStat::MageAbsorbMain, 7),
        magic(kAllTerrains, EffectTarget::Self, 8, EffectStat::MageAbsorbTower, 30),
        magic(kAllTerrains, EffectTarget::Self, 8, EffectStat::MaxDefence, 10),
        magic(kAllTerrains, EffectTarget::Self, 0, EffectStat::Terror, 40),
    });
    EXPECT_EQ(sectionLines(Side::Attacker, list),
              (std::vector<std::string>{
                  "      Магия 1 атакующего:",
                  "         На свои войска:",
                  "воин: атака+20%; защита+5; здоровье+10%; преследует  +15%; ",
                  "лекарь: лечит  +10%; ",
                  "маг: поглощает  7ед. урона; поглощает урон башен на 30% больше; макс.защ.>на 10",
                  "с 40% своих войск снимается заклятие ужаса",
                  ""}));
}

// Hostile amounts are entered as positive numbers and written with a minus. The attack entry for
// all units yields a line for each class, while the lowered maximum defence, the resurrection
// penalty and terror are each written once for the whole army.
TEST(MagicSection, HostileBlockOfTheDefender) {
    const MagicList list = listOf({
        magic(kAllTerrains, EffectTarget::Enemy, 0, EffectStat::Attack, 10),
        magic(kAllTerrains, EffectTarget::Enemy, 0, EffectStat::MaxDefence, 10),
        magic(kAllTerrains, EffectTarget::Enemy, 6, EffectStat::NoResurrect, 25),
        magic(kAllTerrains, EffectTarget::Enemy, 0, EffectStat::Terror, 30),
    });
    const std::vector<std::string> lines = sectionLines(Side::Defender, list);
    const std::vector<std::string> expected = {
        "        Магия 1 защищающегося:",
        "           На войска противника:",
        "макс. защита всех войск уменьшена на 10",
        "носильщик: атака-10%; ",
        "воин: атака-10%; ",
        "всадник: атака-10%; ",
        "летающий: атака-10%; ",
        "стрелок: атака-10%; ",
        "лекарь: атака-10%; ",
        "наёмник: атака-10%; ",
        "маг: атака-10%; ",
        "целители не могут воскресить 25% погибших войск",
        "30% войск противника не участвует в бою",
        ""};
    EXPECT_EQ(lines, expected);
}

// Not even the header or the closing blank line may appear. A list with only ally entries must
// behave like an empty one, as collecting leaves magicShown false for it.
TEST(MagicSection, NothingAtAllWritesNothing) {
    EXPECT_TRUE(sectionLines(Side::Attacker, {}).empty());
    const MagicList allyOnly = listOf({magic(kAllTerrains, EffectTarget::Ally, 0, EffectStat::Attack, 5)});
    EXPECT_TRUE(sectionLines(Side::Defender, allyOnly).empty());
}

} // namespace
} // namespace torvik
