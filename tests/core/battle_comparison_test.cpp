// Comparing two battles: each kind of input change is named with its key, label and both
// values; magic lists compare as lists; the results that differ are the engine's figures.

#include "calculator/battle_comparison.h"
#include "engine/battle_command.h"
#include "scenario_builders.h"
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvik {
namespace {

using test::magic;
using test::setCounts;

// The common starting point of these tests, built afresh on each call so that a test can change
// its copy freely. The expected texts depend on its values: 500 attackers in slot index 1, nobody
// in attacker slot index 0, and a single attacker magic entry whose text is kAttackMagic. Changing
// any of these means changing the expectations below.
BattleScenario baseBattle() {
    BattleScenario scenario;
    scenario.defender.faction = Faction::DarkElf;
    setCounts(scenario.attacker, {0, 500, 200, 0, 300, 50, 0, 20});
    setCounts(scenario.defender, {100, 600, 0, 150, 400, 80, 0, 30});
    scenario.attacker.magic.add(magic(0, EffectTarget::Self, 0, EffectStat::Attack, 15));
    return scenario;
}

// Plays both battles and hands over their figures with the scenarios, so one call yields the input
// differences and the result differences. The order of the arguments decides which value lands in
// `first` and which in `second`.
BattleComparison compare(const BattleScenario& first, const BattleScenario& second) {
    return compareBattles(first, playBattle(first).figures, second, playBattle(second).figures);
}

// The battle is built and played twice, so this also needs equal input to give equal figures: a
// result that varied from run to run would show up as a difference.
TEST(BattleComparison, ABattleDiffersFromItselfInNothing) {
    EXPECT_TRUE(compare(baseBattle(), baseBattle()).same());
}

// One row of the table: `change` edits a fresh base battle, and `expected` is the whole difference
// it should cause, as key, label, old value and new value.
struct InputCase {
    const char* name;
    std::function<void(BattleScenario&)> change;
    Difference expected;
};

class OneInputChanged : public ::testing::TestWithParam<InputCase> {};

// Each change must show up as one input difference and no more, so a change that also altered a
// second input would fail on the count. Differences in the results are not looked at here.
TEST_P(OneInputChanged, IsTheOnlyInputDifference) {
    BattleScenario changed = baseBattle();
    GetParam().change(changed);
    const BattleComparison comparison = compare(baseBattle(), changed);
    // Stops the test when the count is wrong, since the next line reads element 0.
    ASSERT_EQ(comparison.inputs.size(), 1u);
    const Difference& found = comparison.inputs[0];
    const Difference& expected = GetParam().expected;
    EXPECT_EQ(found.key, expected.key);
    EXPECT_EQ(found.label, expected.label);
    EXPECT_EQ(found.first, expected.first);
    EXPECT_EQ(found.second, expected.second);
}

// How the entry magic(0, Self, 0, Attack, 15) is written out. The base battle, the removed and
// added cases and the repeated entry all use that same entry, so they share this text.
const std::string kAttackMagic = "< Все террайны >-< на себя >-< все юниты >-< атака >-< +15% >";

// Keys carry indexes from 0 while labels speak to the player: a tower of level 5 is set with 5,
// has the key buildings.tower[4] and is labelled as level 5. Index 8 of the exact attack values is
// labelled as tower 1, right after the eight unit slots. The old values also pin the defaults that
// baseBattle leaves alone, such as level 1 and a retreat threshold of 100. An empty magic list is
// written as a dash.
INSTANTIATE_TEST_SUITE_P(
    EachKind, OneInputChanged,
    ::testing::Values(
        InputCase{"Count", [](BattleScenario& s) { s.attacker.counts[1] = 700; },
                  {"attacker.counts[1]", "Атакующий: воин, количество", "500", "700"}},
        InputCase{"Level", [](BattleScenario& s) { s.defender.levels[7] = 3; },
                  {"defender.levels[7]", "Защитник: маг, уровень", "1", "3"}},
        InputCase{"Faction", [](BattleScenario& s) { s.defender.faction = Faction::Demon; },
                  {"defender.faction", "Защитник: фракция", "Т. эльф", "Демон"}},
        InputCase{"Renegade", [](BattleScenario& s) { s.attacker.renegade = true; },
                  {"attacker.renegade", "Атакующий: отступник", "нет", "да"}},
        InputCase{"AttackLevel", [](BattleScenario& s) { s.attacker.attackLevel = AttackLevel::Max; },
                  {"attacker.attackLevel", "Атакующий: уровень атаки войск", "средн", "макс"}},
        InputCase{"ExactTowerValue", [](BattleScenario& s) { s.defender.exactAttack[8] = 2.5; },
                  {"defender.exactAttack[8]", "Защитник: точная атака, башня 1", "0", "2.5"}},
        InputCase{"Retreat", [](BattleScenario& s) { s.attacker.retreatThreshold = 70; },
                  {"attacker.retreat", "Атакующий: отступать при потерях, %", "100", "70"}},
        InputCase{"Siege", [](BattleScenario& s) { s.attacker.siege.trojanHorse = 3; },
                  {"attacker.siege.trojanHorse", "Атакующий: троянский конь", "0", "3"}},
        InputCase{"Terrain", [](BattleScenario& s) { s.terrain = 4; }, {"terrain", "Террайн", "Священная земля", "Горы"}},
        InputCase{"Building", [](BattleScenario& s) { s.buildings.set(BuildingKind::Tower, 5, 1); },
                  {"buildings.tower[4]", "Обычная башня 5 ур., число", "0", "1"}},
        InputCase{"Specialisation", [](BattleScenario& s) { s.specialisation = 2; },
                  {"specialisation", "Специализация Защитник", "0", "2"}},
        InputCase{"PearlDefence", [](BattleScenario& s) { s.pearlDefence = true; },
                  {"pearlDefence", "Защита за жемчуг", "нет", "да"}},
        InputCase{"StackingRule", [](BattleScenario& s) { s.settings.rules[1] = StackingRule::Max; },
                  {"settings.rules[1]", "Параметры, атака: эффекты", "складываются", "выбирается большее"}},
        InputCase{"MagicEntryRemoved", [](BattleScenario& s) { s.attacker.magic = MagicList{}; },
                  {"attacker.magic", "Атакующий: магия", kAttackMagic, "—"}},
        InputCase{"MagicEntryAdded",
                  [](BattleScenario& s) { s.defender.magic.add(magic(0, EffectTarget::Self, 0, EffectStat::Attack, 15)); },
                  {"defender.magic", "Защитник: магия", "—", kAttackMagic}}),
    test::CaseName{});

// The defender's faction decides here whether the level counts. Both battles get the Ruins faction
// and no counts before the copy is made, so the level is all that separates them, and the old
// value "6" is the default the test never sets.
TEST(BattleComparison, MonsterLevelIsComparedOnlyForMonsters) {
    BattleScenario monsters = baseBattle();
    monsters.defender.faction = Faction::Ruins;
    monsters.defender.counts = {};
    BattleScenario stronger = monsters;
    stronger.defender.monsterLevel = 7;
    const BattleComparison comparison = compare(monsters, stronger);
    ASSERT_EQ(comparison.inputs.size(), 1u);
    EXPECT_EQ(comparison.inputs[0].key, "defender.monsterLevel");
    EXPECT_EQ(comparison.inputs[0].first, "6");
    EXPECT_EQ(comparison.inputs[0].second, "7");
    // Another army's monster level is not shown by the window and changes nothing.
    BattleScenario knights = baseBattle();
    // The attacker's faction is left at its default here, and setting its level to 2 must give no
    // input difference.
    knights.attacker.monsterLevel = 2;
    EXPECT_TRUE(compare(baseBattle(), knights).inputs.empty());
}

// Lists compare by how often each entry occurs, not by position. Attack then Terror equals Terror
// then Attack. With Attack, Terror against Attack, Terror, Attack, the shared pair cancels out and
// one Attack is left over, so the first side shows a dash and the second shows that single entry.
TEST(BattleComparison, MagicListsInAnotherOrderAreTheSameButARepeatedEntryCounts) {
    BattleScenario first = baseBattle();
    first.attacker.magic.add(magic(0, EffectTarget::Enemy, 0, EffectStat::Terror, 10));
    BattleScenario reordered = baseBattle();
    reordered.attacker.magic = MagicList{};
    reordered.attacker.magic.add(magic(0, EffectTarget::Enemy, 0, EffectStat::Terror, 10));
    reordered.attacker.magic.add(magic(0, EffectTarget::Self, 0, EffectStat::Attack, 15));
    EXPECT_TRUE(compare(first, reordered).inputs.empty());

    BattleScenario repeated = first;
    repeated.attacker.magic.add(magic(0, EffectTarget::Self, 0, EffectStat::Attack, 15));
    const BattleComparison comparison = compare(first, repeated);
    ASSERT_EQ(comparison.inputs.size(), 1u);
    EXPECT_EQ(comparison.inputs[0].first, "—");
    EXPECT_EQ(comparison.inputs[0].second, kAttackMagic);
}

// The result differences carry the engine's own figures for both battles.
TEST(BattleComparison, ResultsThatDifferAreTheEnginesFiguresOfBothBattles) {
    // Only the attacker's count in slot index 1 differs, 500 against 1500, so every result
    // difference comes from that one change.
    const BattleScenario first = baseBattle();
    BattleScenario second = baseBattle();
    second.attacker.counts[1] = 1500;
    Report report;
    // The battles are fought again directly, so the expected figures come from the engine and not
    // from the comparison being tested. Both fights use one report because its text is not read
    // here.
    const BattleResult firstResult = fightBattle(first, report);
    const BattleResult secondResult = fightBattle(second, report);
    const BattleComparison comparison = compare(first, second);

    // Looks a result up by key, so the test does not depend on the order of the list. A null
    // answer means the figure is not listed, and a found pointer is valid only as long as
    // `comparison` lives.
    const auto find = [&](const std::string& key) -> const Difference* {
        for (const Difference& difference : comparison.results) {
            if (difference.key == key) {
                return &difference;
            }
        }
        return nullptr;
    };
    // In the engine's arrays index 0 is the attacker and 1 the defender, so attacker.lossValue is
    // checked against lossValue[0]. The null check has to stop the test before the pointer is
    // used.
    const Difference* loss = find("attacker.lossValue");
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->label, "Атакующий: потери, деньги");
    EXPECT_EQ(loss->first, formatGrouped(firstResult.lossValue[0]));
    EXPECT_EQ(loss->second, formatGrouped(secondResult.lossValue[0]));
    const Difference* warriors = find("attacker.survivors[1]");
    ASSERT_NE(warriors, nullptr);
    EXPECT_EQ(warriors->label, "Атакующий: воин, уцелело");
    EXPECT_EQ(warriors->first, formatWhole(firstResult.survivors[0][1]));
    EXPECT_EQ(warriors->second, formatWhole(secondResult.survivors[0][1]));
    ASSERT_NE(find("attacker.outcome"), nullptr);
    ASSERT_NE(find("attacker.experience"), nullptr);
    // A figure is listed exactly when it differs.
    EXPECT_EQ(find("defender.lossValue") != nullptr, firstResult.lossValue[1] != secondResult.lossValue[1]);
    // Ties the rating to the defender's losses: it must be listed when they differ between the
    // battles and left out when they are equal.
    EXPECT_EQ(find("rating") != nullptr, firstResult.lossValue[1] != secondResult.lossValue[1]);
    // Holds for each listed result, including those not looked up by key above: two equal texts
    // would show the reader a difference that cannot be seen.
    for (const Difference& difference : comparison.results) {
        EXPECT_NE(difference.first, difference.second) << difference.key;
    }
    // Slots that hold nobody in either battle are no difference.
    EXPECT_EQ(find("attacker.survivors[0]"), nullptr);
}

// Exact values compare as numbers, not as their rounded texts, and are then written with as many
// digits as it takes to tell them apart.
struct CloseValues {
    const char* name;
    double first;
    double second;
    const char* firstText;  // empty: no difference
    const char* secondText;
};

class ExactValuesClose : public ::testing::TestWithParam<CloseValues> {};

// Both battles are the same but for one exact attack value, so the list holds either that value or
// nothing. Rows with an empty text return early, as there is then no element to read.
TEST_P(ExactValuesClose, DifferByValueAndShowTheDigitsThatDiffer) {
    BattleScenario first = baseBattle();
    BattleScenario second = baseBattle();
    first.attacker.exactAttack[1] = GetParam().first;
    second.attacker.exactAttack[1] = GetParam().second;
    const BattleComparison comparison = compare(first, second);
    if (std::string(GetParam().firstText).empty()) {
        EXPECT_TRUE(comparison.inputs.empty());
        return;
    }
    ASSERT_EQ(comparison.inputs.size(), 1u);
    EXPECT_EQ(comparison.inputs[0].key, "attacker.exactAttack[1]");
    EXPECT_EQ(comparison.inputs[0].first, GetParam().firstText);
    EXPECT_EQ(comparison.inputs[0].second, GetParam().secondText);
}

// The neighbouring doubles 0.1 and 0.10000000000000002 look alike at 16 significant digits and
// part only at 17, so a fixed shorter format would hide the difference. Values far apart, such as
// 2.5 and 3, must stay short. Negative and positive zero compare equal as numbers although their
// sign bits differ, so that row expects no difference at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactValuesClose,
    ::testing::Values(// 9999998.999999999 is held as 9999998.99999999813..., which reads back from the shorter
                      // "9999998.999999998".
                      CloseValues{"BelowAWholeNumber", 9999998.999999999, 9999999, "9999998.999999998", "9999999"},
                      CloseValues{"OneStepAboveATenth", 0.1, 0.10000000000000002, "0.1", "0.10000000000000002"},
                      CloseValues{"FarApartAsUsual", 2.5, 3, "2.5", "3"},
                      CloseValues{"NegativeZeroIsZero", -0.0, 0.0, "", ""}),
    test::CaseName{});

// One battle is played once and its figures copied, so the two edited fields are the only ones
// that can differ, and the same scenario is passed for both sides. With one decimal 37.51 and
// 37.54 would both read 37,5, so a second digit has to appear. Money is written here with a point
// and no grouping, the percentage with a comma. Reading by index also fixes the order, loss value
// before loss percentage.
TEST(BattleComparison, ResultsAlikeWhenRoundedShowTheirDigits) {
    const BattleScenario battle = baseBattle();
    BattleFigures first = playBattle(battle).figures;
    BattleFigures second = first;
    first.sides[0].lossValue = 92499.3;
    second.sides[0].lossValue = 92499.7;
    first.sides[0].lossPercent = 37.51;
    second.sides[0].lossPercent = 37.54;
    const BattleComparison comparison = compareBattles(battle, first, battle, second);
    ASSERT_EQ(comparison.results.size(), 2u);
    EXPECT_EQ(comparison.results[0].key, "attacker.lossValue");
    EXPECT_EQ(comparison.results[0].first, "92499.3");
    EXPECT_EQ(comparison.results[0].second, "92499.7");
    EXPECT_EQ(comparison.results[1].key, "attacker.lossPercent");
    EXPECT_EQ(comparison.results[1].first, "37,51 %");
    EXPECT_EQ(comparison.results[1].second, "37,54 %");
}

} // namespace
} // namespace torvik
