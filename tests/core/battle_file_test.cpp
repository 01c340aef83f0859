#include "battle_file/battle_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace torvik;

// Settings unlike the built-in ones, so that a test sees whether a file kept them.
EffectSettings distinctSettings() {
    // Only kinds 1 and 9 are changed, so a test can see both an early and the last index survive.
    // Kind 1 gets rule Max and limits -20 to 300, kind 9 gets limits 0 to 60.
    EffectSettings settings = builtInEffectSettings();
    settings.rules[1] = StackingRule::Max;
    settings.limits[1] = {-20, 300};
    settings.limits[9] = {0, 60};
    return settings;
}

// For input that must be accepted. It uses EXPECT, because the ASSERT macros return without a
// value and do not compile in a function that returns one. On an error the test is marked failed
// with the key path and message, and the caller goes on with a start scenario.
BattleScenario parseValid(std::string_view json,
                          const EffectSettings& defaults = builtInEffectSettings()) {
    const BattleFileResult result = parseBattleFile(json, defaults);
    EXPECT_TRUE(result.scenario.has_value()) << result.error.path << ": " << result.error.message;
    // Reading an empty optional with * would be undefined, so a failed parse falls back to a
    // default scenario and the caller's own checks can still run.
    return result.scenario.value_or(BattleScenario{});
}

// Binary mode keeps line endings as they are on every platform. A file that cannot be opened
// yields an empty string, which the parser refuses as not valid JSON, so a missing file still
// shows up as a failure.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Seven magic entry keys, so that table cases can vary one of them.
std::string magicEntry(const std::string& stat = "1") {
    // The stat is pasted in as raw JSON text, not as a number, so a caller can pass any value:
    // "11" gives an entry that is complete and well formed but out of range.
    return R"({"terrain": 0, "target": 1, "unitClass": 0, "stat": )" + stat +
           R"(, "negative": 0, "amount": 5, "absolute": 0})";
}

// A history of `entries` empty objects, the one at `repeatAt` with a key given twice.
std::string historyWithRepeatAt(std::size_t entries, std::size_t repeatAt) {
    std::string list = R"({"history": [)";
    for (std::size_t i = 0; i < entries; ++i) {
        list += i == 0 ? "" : ", ";
        list += i == repeatAt ? R"({"wave": 1, "wave": 2})" : "{}";
    }
    return list + "]}";
}

// The comma goes before each entry except the first, so that no trailing comma makes the text
// invalid JSON. With 101 valid entries only the length of the list can be at fault.
std::string magicList(std::size_t entries) {
    std::string list = "[";
    for (std::size_t i = 0; i < entries; ++i) {
        list += (i == 0 ? "" : ",") + magicEntry();
    }
    return list + "]";
}

// The defaults passed in differ from the built-in ones, which shows that an empty object takes its
// settings from the argument.
TEST(BattleFileStart, EmptyObjectGivesTheWindowStartState) {
    const EffectSettings defaults = distinctSettings();
    const BattleScenario scenario = parseValid("{}", defaults);

    // A default-constructed scenario with only the settings replaced is what an empty file must
    // give. The checks further down pin the actual numbers, because this comparison alone would
    // still pass if a start value changed in the struct.
    BattleScenario expected;
    expected.settings = defaults;
    EXPECT_EQ(scenario, expected);
    // The start values the window shows, spelled out.
    EXPECT_EQ(scenario.terrain, 0);
    EXPECT_EQ(scenario.attacker.faction, Faction::Knight);
    EXPECT_EQ(scenario.attacker.retreatThreshold, 100);
    EXPECT_EQ(scenario.attacker.attackLevel, AttackLevel::Avg);
    EXPECT_EQ(scenario.attacker.levels, (SlotArray<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(scenario.attacker.magic.count, 0);
    EXPECT_EQ(scenario.attacker.siege.weapon, SiegeWeapon::Catapult);
    EXPECT_EQ(scenario.defender.siege.weapon, SiegeWeapon::Ballista);
    EXPECT_EQ(scenario.buildings.total(), 0);
    EXPECT_FALSE(scenario.pearlDefence);
}

// The two sides start with different weapons, so a siege object without the weapon key must leave
// the weapon alone instead of resetting both sides to one value. The weapon levels 2 and 1 differ
// so that mixed-up sides are noticed.
TEST(BattleFileStart, OmittedSiegeWeaponKeepsEachSidesStartWeapon) {
    const BattleScenario scenario = parseValid(
        R"({"attacker": {"siege": {"weaponLevel": 2}}, "defender": {"siege": {"weaponLevel": 1}}})");
    EXPECT_EQ(scenario.attacker.siege.weapon, SiegeWeapon::Catapult);
    EXPECT_EQ(scenario.attacker.siege.weaponLevel, 2);
    EXPECT_EQ(scenario.defender.siege.weapon, SiegeWeapon::Ballista);
    EXPECT_EQ(scenario.defender.siege.weaponLevel, 1);
}

// Many values sit on the edge of their range, such as terrain 8, count 9999999 and retreat 50, so
// this test also shows that the bounds themselves are accepted. Each side is given the weapon the
// other side starts with, so neither weapon check can pass on a start value.
TEST(BattleFileRead, ReadsEveryKeyIntoItsField) {
    const BattleScenario scenario = parseValid(R"({
      "terrain": 8,
      "attacker": {"faction": 3, "renegade": true, "counts": [1, 2, 3, 4, 5, 6, 7, 9999999],
                   "levels": [3, 2, 1, 3, 2, 1, 3, 2], "attackLevel": 4,
                   "exactAttack": [2.5, 0, 0, 0, 0, 0, 0, 9999999, 0.125, 7],
                   "retreat": 50, "upkeepLevel": 7,
                   "magic": [{"terrain": 9, "target": 3, "unitClass": 8, "stat": 10,
                              "negative": 1, "amount": 999999, "absolute": 1}],
                   "siege": {"weapon": 1, "weaponLevel": 5, "fortificationLoss": 9999,
                             "magicTowerChange": 12, "towerChange": 34, "trojanHorse": 5,
                             "perRound": 99999}},
      "defender": {"siege": {"weapon": 0}},
      "buildings": {"fortification": [0, 0, 0, 0, 0, 0, 3], "tower": [1, 0, 0, 0, 0, 0, 0],
                    "magicTower": [0, 0, 0, 0, 0, 0, 1]},
      "specialisation": 3,
      "pearlDefence": true
    })");
    EXPECT_EQ(scenario.terrain, 8);
    const ArmyInput& a = scenario.attacker;
    EXPECT_EQ(a.faction, Faction::Demon);
    EXPECT_TRUE(a.renegade);
    EXPECT_EQ(a.counts, (SlotArray<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 9999999}));
    EXPECT_EQ(a.levels, (SlotArray<std::uint8_t>{3, 2, 1, 3, 2, 1, 3, 2}));
    // Attack levels are numbered from 1 in the file, and 4 is the one that stands for exact
    // values.
    EXPECT_EQ(a.attackLevel, AttackLevel::Exact);
    EXPECT_EQ(a.exactAttack[0], 2.5);
    EXPECT_EQ(a.exactAttack[7], 9999999.0);
    EXPECT_EQ(a.exactAttack[8], 0.125);
    EXPECT_EQ(a.exactAttack[9], 7.0);
    EXPECT_EQ(a.retreatThreshold, 50);
    EXPECT_EQ(a.upkeepLevel, 7);
    ASSERT_EQ(a.magic.count, 1);
    // The seven members of the entry stand in the same order as the keys in the JSON above, from
    // terrain to absolute.
    EXPECT_EQ(a.magic[0], (MagicEntry{9, 3, 8, 10, 1, 999999, 1}));
    EXPECT_EQ(a.siege, (SiegeInput{SiegeWeapon::Ballista, 5, 9999, 12, 34, 5, 99999}));
    EXPECT_EQ(scenario.defender.siege.weapon, SiegeWeapon::Catapult);
    // Building levels count from 1 while the JSON arrays count from 0: the 3 at index 6 of the
    // fortification array is read back as level 7.
    EXPECT_EQ(scenario.buildings.count(BuildingKind::Fortification, 7), 3);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::Tower, 1), 1);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::MagicTower, 7), 1);
    EXPECT_EQ(scenario.specialisation, 3);
    EXPECT_TRUE(scenario.pearlDefence);
}

// One faulty file and the error expected for it. The path is compared in full and is empty when
// the fault belongs to no key; the message needs only to contain the given part, so its wording
// can change around it. The JSON is a std::string because some cases are put together by the
// helpers.
struct InvalidCase {
    const char* name;
    std::string json;
    const char* path;
    const char* messagePart;
};

class BattleFileInvalid : public ::testing::TestWithParam<InvalidCase> {};

// GoogleTest builds the test's name from this, so case names must be unique within a table and
// hold only letters, digits or underscores. Without it the cases would be listed by index.
std::string invalidCaseName(const ::testing::TestParamInfo<InvalidCase>& param) {
    return param.param.name;
}

// All three checks are EXPECT, so one run reports a wrong path and a wrong message together. The
// actual message is printed on a mismatch, as the search result alone would say little.
TEST_P(BattleFileInvalid, ReturnsNoScenarioAndNamesTheKey) {
    const InvalidCase& c = GetParam();
    const BattleFileResult result = parseBattleFile(c.json, builtInEffectSettings());
    EXPECT_FALSE(result.scenario.has_value());
    EXPECT_EQ(result.error.path, c.path);
    EXPECT_NE(result.error.message.find(c.messagePart), std::string::npos)
        << "message: " << result.error.message;
}

const InvalidCase kSyntaxCases[] = {
    {"TrailingComma", R"({"terrain": 1,})", "", "ошибка JSON в строке 1, столбце 15: ожидалось: текст в кавычках, найдено: \"}\""},
    {"BadLiteralOnLineTwo", "{\n  \"pearlDefence\": tru\n}", "", "в строке 2, столбце 22: неизвестное слово (допустимы true, false и null)"},
    {"EmptyText", "", "", "ошибка JSON в строке 1, столбце 1: ожидалось: значение, найдено: конец текста"},
    {"TextAfterTheObject", R"({"terrain": 1} x)", "", "столбце 16: неизвестное слово (допустимы true, false и null); прочитано: '1} x'; ожидалось: конец текста"},
    {"UnclosedText", R"({"terrain": "abc)", "", "столбце 17: текст не закрыт кавычкой; прочитано: '\"abc'"},
    {"MinusWithoutDigit", R"({"terrain": -})", "", "после \"-\" нужна цифра"},
    {"MissingColon", R"({"terrain" 1})", "", "столбце 12: ожидалось: \":\", найдено: число"},
    {"TwoDocuments", "{} {}", "", "ожидалось: конец текста, найдено: \"{\""},
    {"NumberTooLarge", R"({"terrain": 1e999})", "", "ошибка JSON: число слишком велико: '1e999'"},
    {"TopLevelArray", "[1]", "", "бой записывается одним объектом JSON, найдено: массив"},
    {"DuplicateTopKey", R"({"terrain": 1, "terrain": 2})", "terrain", "ключ задан дважды"},
    {"DuplicateKeyInMagicEntry",
     R"({"attacker": {"magic": [)" + magicEntry() +
         R"(, {"terrain": 0, "terrain": 1, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[1].terrain", "ключ задан дважды"},
    // The repeat met first in the text is named, wherever the objects end.
    {"FirstRepeatOfTwoIsTheOuterOne",
     R"({"terrain": 1, "terrain": 2, "attacker": {"faction": 1, "faction": 2}})", "terrain", "дважды"},
    {"FirstRepeatOfTwoIsTheInnerOne",
     R"({"attacker": {"faction": 1, "faction": 2}, "terrain": 1, "terrain": 2})", "attacker.faction",
     "дважды"},
    {"RepeatAmongManyKeys",
     R"({"defender": {"faction": 0, "renegade": false, "counts": [0, 1, 0, 0, 0, 0, 0, 0], "levels": [1, 1, 1, 1, 1, 1, 1, 1], )"
     R"("attackLevel": 1, "retreat": 100, "upkeepLevel": 0, "magic": [], "siege": {}, "exactAttack": )"
     R"([0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "retreat": 90, "upkeepLevel": 1}})",
     "defender.retreat", "дважды"},
    // Elements past any array's longest length are only counted: the length is what is wrong.
    {"RepeatInAnElementOfATooLongHistory", historyWithRepeatAt(100, 99), "history[99].wave", "дважды"},
    {"RepeatPastTheElementsAnyArrayMayHold", historyWithRepeatAt(300, 200), "history", "100"},
};
INSTANTIATE_TEST_SUITE_P(Syntax, BattleFileInvalid, ::testing::ValuesIn(kSyntaxCases),
                         invalidCaseName);

const InvalidCase kKeyAndTypeCases[] = {
    {"UnknownTopKey", R"({"terain": 1})", "terain", "неизвестный ключ; здесь допустимы: "},
    {"UnknownSideKey", R"({"attacker": {"count": []}})", "attacker.count", "неизвестный ключ; здесь допустимы: "},
    {"UnknownSiegeKey", R"({"defender": {"siege": {"ram": 1}}})", "defender.siege.ram",
     "неизвестный ключ; здесь допустимы: "},
    {"UnknownBuildingKey", R"({"buildings": {"wall": []}})", "buildings.wall", "неизвестный ключ; здесь допустимы: "},
    {"UnknownKeyWithLineBreakIsQuoted", "{\"attacker\": {\"co\\nunt\": 1}}",
     "attacker.\"co\\nunt\"", "неизвестный ключ; здесь допустимы: "},
    {"UnknownSettingsKey", R"({"settings": {"limits": []}})", "settings.limits", "неизвестный ключ; здесь допустимы: "},
    {"UnknownMagicKey",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0, "x": 1}]}})",
     "attacker.magic[0].x", "неизвестный ключ; здесь допустимы: "},
    {"SideNotAnObject", R"({"attacker": [1]})", "attacker", "ожидался объект, найдено: массив"},
    {"TextForNumber", R"({"terrain": "1"})", "terrain", "ожидалось целое число от 0 до 8, найдено: текст \"1\""},
    {"FractionForWholeNumber", R"({"terrain": 1.5})", "terrain", "целое число от 0 до 8, найдено: 1.5"},
    {"WholeValuedFractionRefused", R"({"terrain": 3.0})", "terrain", "целое число от 0 до 8, найдено: 3.0"},
    {"NullForNumber", R"({"specialisation": null})", "specialisation", "найдено: null"},
    {"NumberForBoolean", R"({"pearlDefence": 1})", "pearlDefence", "ожидалось true или false, найдено: 1"},
    {"TextForBoolean", R"({"attacker": {"renegade": "no"}})", "attacker.renegade", "ожидалось true или false, найдено: текст \"no\""},
    {"CountsNotAnArray", R"({"attacker": {"counts": 5}})", "attacker.counts",
     "ожидался массив ровно из 8 целых чисел, найдено: 5"},
    {"CountsTooShort", R"({"attacker": {"counts": [1, 2, 3, 4, 5, 6, 7]}})", "attacker.counts",
     "ровно из 8 целых чисел, найдено элементов: 7"},
    {"ExactAttackTooLong", R"({"attacker": {"exactAttack": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.exactAttack", "ровно из 10 чисел, найдено элементов: 11"},
    {"BuildingsTooShort", R"({"buildings": {"tower": [0, 0, 0, 0, 0, 0]}})", "buildings.tower",
     "ровно из 7 целых чисел, найдено элементов: 6"},
    {"SettingsTooShort", R"({"settings": {"hi": [0, 0, 0, 0, 0, 0, 0, 0, 0]}})", "settings.hi",
     "ровно из 10 целых чисел, найдено элементов: 9"},
    {"MagicNotAnArray", R"({"defender": {"magic": {}}})", "defender.magic", "ожидался массив не более чем из 100 записей магии, найдено: объект"},
    {"MagicTooLong", R"({"defender": {"magic": )" + magicList(101) + "}}", "defender.magic",
     "найдено записей: 101"},
    {"MagicEntryMissingKey",
     R"({"defender": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "defender.magic[0].stat", "нет ключа; у записи магии должны быть все семь ключей"},
};
INSTANTIATE_TEST_SUITE_P(KeysAndTypes, BattleFileInvalid, ::testing::ValuesIn(kKeyAndTypeCases),
                         invalidCaseName);

const InvalidCase kRangeCases[] = {
    {"TerrainAbove", R"({"terrain": 9})", "terrain", "ожидалось целое число от 0 до 8, найдено: 9"},
    {"TerrainNegative", R"({"terrain": -1})", "terrain", "найдено: -1"},
    {"FactionAbove", R"({"attacker": {"faction": 5}})", "attacker.faction", "от 0 до 4"},
    {"CountAbove", R"({"attacker": {"counts": [0, 0, 0, 10000000, 0, 0, 0, 0]}})",
     "attacker.counts[3]", "ожидалось целое число от 0 до 9999999, найдено: 10000000"},
    {"CountHugeUnsigned",
     R"({"attacker": {"counts": [18446744073709551615, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.counts[0]", "от 0 до 9999999"},
    {"LevelZero", R"({"defender": {"levels": [0, 1, 1, 1, 1, 1, 1, 1]}})", "defender.levels[0]",
     "от 1 до 3"},
    {"LevelFour", R"({"defender": {"levels": [1, 1, 1, 1, 1, 1, 1, 4]}})", "defender.levels[7]",
     "от 1 до 3"},
    {"AttackLevelZero", R"({"attacker": {"attackLevel": 0}})", "attacker.attackLevel",
     "от 1 до 4"},
    {"AttackLevelFive", R"({"attacker": {"attackLevel": 5}})", "attacker.attackLevel",
     "от 1 до 4"},
    {"ExactAttackNegative", R"({"attacker": {"exactAttack": [0, 0, 0, 0, 0, 0, 0, 0, 0, -0.5]}})",
     "attacker.exactAttack[9]", "ожидалось число от 0 до 9999999, можно с дробной частью, найдено: -0.5"},
    {"ExactAttackAbove", R"({"attacker": {"exactAttack": [0, 0, 9999999.5, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.exactAttack[2]", "от 0 до 9999999"},
    {"ExactAttackText", R"({"attacker": {"exactAttack": [0, "7", 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.exactAttack[1]", "найдено: текст \"7\""},
    {"RetreatBelow", R"({"attacker": {"retreat": 49}})", "attacker.retreat", "от 50 до 100"},
    {"RetreatAbove", R"({"defender": {"retreat": 101}})", "defender.retreat", "от 50 до 100"},
    {"UpkeepAbove", R"({"defender": {"upkeepLevel": 8}})", "defender.upkeepLevel", "от 0 до 7"},
    {"SpecialisationAbove", R"({"specialisation": 4})", "specialisation", "от 0 до 3"},
    {"MagicTerrainAbove",
     R"({"attacker": {"magic": [{"terrain": 10, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].terrain", "от 0 до 9"},
    {"MagicTargetZero",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 0, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].target", "от 1 до 3"},
    {"MagicClassAbove",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 9, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].unitClass", "от 0 до 8"},
    {"MagicStatOfThirdEntry",
     R"({"defender": {"magic": [)" + magicEntry() + "," + magicEntry() + "," + magicEntry("11") +
         "]}}",
     "defender.magic[2].stat", "от 1 до 10"},
    {"MagicNegativeTwo",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 2, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].negative", "ожидалось 0 или 1"},
    {"MagicAbsoluteBoolean",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": true}]}})",
     "attacker.magic[0].absolute", "ожидалось 0 или 1, найдено: true"},
    {"MagicAmountAbove",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 2147483648, "absolute": 0}]}})",
     "attacker.magic[0].amount", "от 0 до 2147483647"},
    {"SiegeWeaponTwo", R"({"attacker": {"siege": {"weapon": 2}}})", "attacker.siege.weapon",
     "ожидалось 0 или 1"},
    {"SiegeWeaponLevelSix", R"({"attacker": {"siege": {"weaponLevel": 6}}})",
     "attacker.siege.weaponLevel", "от 0 до 5"},
    {"FortificationLossAbove", R"({"attacker": {"siege": {"fortificationLoss": 10000}}})",
     "attacker.siege.fortificationLoss", "от 0 до 9999"},
    {"TowerChangeNegative", R"({"defender": {"siege": {"towerChange": -1}}})",
     "defender.siege.towerChange", "от 0 до 9999"},
    {"TrojanHorseSix", R"({"attacker": {"siege": {"trojanHorse": 6}}})",
     "attacker.siege.trojanHorse", "от 0 до 5"},
    {"PerRoundAbove", R"({"attacker": {"siege": {"perRound": 100000}}})", "attacker.siege.perRound",
     "от 0 до 99999"},
    {"FortificationCountAbove", R"({"buildings": {"fortification": [0, 52, 0, 0, 0, 0, 0]}})",
     "buildings.fortification[1]", "от 0 до 51"},
    {"TowerCountAbove", R"({"buildings": {"tower": [0, 0, 0, 0, 0, 0, 3]}})", "buildings.tower[6]",
     "от 0 до 2"},
    {"RuleThree", R"({"settings": {"rules": [3, 1, 1, 1, 1, 1, 1, 1, 1, 1]}})", "settings.rules[0]",
     "ожидалось 1 или 2, найдено: 3"},
    {"LimitBeyondInt32", R"({"settings": {"lo": [2147483648, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "settings.lo[0]", "от -2147483648 до 2147483647, найдено: 2147483648"},
    // Terror and no resurrection are shown negated; -2147483648 has no negation in 32 bits.
    {"TerrorLimitAtTheInt32Minimum", R"({"settings": {"lo": [-2147483648, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "settings.lo[0]", "ожидалось целое число от -2147483647 до 2147483647, найдено: -2147483648"},
    {"NoResurrectionLimitAtTheInt32Minimum",
     R"({"settings": {"hi": [0, 0, 0, 0, 0, 0, 0, 0, -2147483648, 0]}})", "settings.hi[8]",
     "ожидалось целое число от -2147483647 до 2147483647, найдено: -2147483648"},
    // A number the parser keeps as a double is quoted as the file writes it.
    {"ExponentQuotedAsWritten", R"({"terrain": 1E+2})", "terrain", "найдено: 1E+2"},
    {"FractionQuotedAsWritten", R"({"attacker": {"counts": [0, 0, 0, 12000000.50, 0, 0, 0, 0]}})",
     "attacker.counts[3]", "найдено: 12000000.50"},
    {"ExactValueQuotedAsWritten", R"({"defender": {"exactAttack": [0, 0, 0, 0, 0, 0, 0, 0, 0, 1.00000e7]}})",
     "defender.exactAttack[9]", "от 0 до 9999999, можно с дробной частью, найдено: 1.00000e7"},
};
INSTANTIATE_TEST_SUITE_P(Ranges, BattleFileInvalid, ::testing::ValuesIn(kRangeCases),
                         invalidCaseName);

const InvalidCase kRuleCases[] = {
    {"MonsterLevelForKnight", R"({"attacker": {"monsterLevel": 3}})", "attacker.monsterLevel",
     "задаётся только для фракции 4 (Руины)"},
    {"MonsterLevelZero", R"({"defender": {"faction": 4, "monsterLevel": 0}})",
     "defender.monsterLevel", "от 1 до 7"},
    {"MonsterLevelEight", R"({"defender": {"faction": 4, "monsterLevel": 8}})",
     "defender.monsterLevel", "от 1 до 7"},
    {"MonstersRetreating", R"({"defender": {"faction": 4, "retreat": 90}})", "defender.retreat",
     "для фракции 4 (Руины) должно быть 100: монстры не отступают"},
    {"MonstersRenegade", R"({"defender": {"faction": 4, "renegade": true}})", "defender.renegade",
     "для фракции 4 (Руины) должно быть false или не задано"},
    // Monster level 1 has carriers, warriors and riders only.
    {"MonsterCountInAbsentSlot",
     R"({"defender": {"faction": 4, "monsterLevel": 1, "counts": [10, 10, 10, 5, 0, 0, 0, 0]}})",
     "defender.counts[3]", "должно быть 0: у монстров уровня 1 нет юнитов в слоте 4"},
    // Monster level 4 lacks riders and flyers.
    {"MonsterLevelFourWithRiders",
     R"({"attacker": {"faction": 4, "monsterLevel": 4, "counts": [1, 1, 1, 0, 1, 1, 1, 1]}})",
     "attacker.counts[2]", "у монстров уровня 4 нет юнитов в слоте 3"},
    {"TooManyTowersTogether",
     R"({"buildings": {"tower": [1, 0, 0, 0, 0, 0, 0], "magicTower": [0, 0, 2, 0, 0, 0, 0]}})",
     "buildings", "обычных и магических башен вместе должно быть не больше 2, найдено: 3"},
    {"TooManyBuildings", R"({"buildings": {"fortification": [10, 10, 10, 10, 10, 2, 0]}})",
     "buildings", "всех зданий вместе должно быть не больше 51, найдено: 52"},
};
INSTANTIATE_TEST_SUITE_P(Rules, BattleFileInvalid, ::testing::ValuesIn(kRuleCases),
                         invalidCaseName);

// A battle file whose history is `history`.
std::string withHistory(const std::string& history) {
    // The history is pasted in as raw JSON, so a case can also pass something that is not a list.
    // The rest of the file is valid, which leaves the history as the only source of an error.
    return R"({"attacker": {"counts": [0, 5, 0, 0, 0, 0, 0, 0]}, "history": )" + history + "}";
}

// One history entry in brackets, or several joined by commas.
std::string historyEntry(const std::string& wave, const std::string& battle,
                         const std::string& time = R"("2026-12-15 20:10:35")") {
    // Gives a single object without the square brackets of the list, which the caller adds. All
    // three arguments are raw JSON: the default time brings its own quotes, and a bare 20261215
    // becomes a number.
    return R"({"time": )" + time + R"(, "wave": )" + wave + R"(, "battle": )" + battle + "}";
}

// Each entry is valid by itself, so a list of 101 can only be refused for its length.
std::string historyOf(std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ",") + historyEntry("1", "{}");
    }
    return list + "]";
}

const InvalidCase kHistoryCases[] = {
    {"HistoryNotAnArray", withHistory("{}"), "history", "ожидался массив не более чем из 100 проведённых боёв, найдено: объект"},
    {"HistoryTooLong", withHistory(historyOf(101)), "history", "найдено записей: 101"},
    {"HistoryEntryNotAnObject", withHistory("[3]"), "history[0]", "ожидался объект, найдено: 3"},
    {"HistoryUnknownKey", withHistory("[" + historyEntry("1", "{}").insert(1, R"("note": 1, )") + "]"),
     "history[0].note", "неизвестный ключ; здесь допустимы: "},
    {"HistoryEntryWithoutBattle", withHistory(R"([{"time": "2026-12-15 20:10:35", "wave": 1}])"),
     "history[0].battle", "нет ключа; у записи истории должны быть все три ключа: time, wave, battle"},
    {"HistoryTimeWithoutSeconds", withHistory("[" + historyEntry("1", "{}", R"("2026-12-15 20:10")") + "]"),
     "history[0].time", "ожидались существующие дата и время в виде \"2026-12-15 20:10:35\""},
    {"HistoryTimeOutOfRange", withHistory("[" + historyEntry("1", "{}", R"("2026-13-15 20:10:35")") + "]"),
     "history[0].time", "найдено: текст \"2026-13-15 20:10:35\""},
    {"HistoryTimeOnADayFebruaryLacks", withHistory("[" + historyEntry("1", "{}", R"("2026-02-31 20:10:35")") + "]"),
     "history[0].time", "найдено: текст \"2026-02-31 20:10:35\""},
    {"HistoryTimeInTheYearZero", withHistory("[" + historyEntry("1", "{}", R"("0000-12-15 20:10:35")") + "]"),
     "history[0].time", "найдено: текст \"0000-12-15 20:10:35\""},
    {"HistoryWaveBeyond64Bits", withHistory("[" + historyEntry("18446744073709551616", "{}") + "]"),
     "history[0].wave", "ожидалось целое число от 1 до 10, найдено: 18446744073709551616"},
    {"HistoryTimeNotText", withHistory("[" + historyEntry("1", "{}", "20261215") + "]"), "history[0].time",
     "найдено: 20261215"},
    {"HistoryWaveZero", withHistory("[" + historyEntry("0", "{}") + "]"), "history[0].wave", "от 1 до 10"},
    {"HistoryWaveEleven", withHistory("[" + historyEntry("11", "{}") + "]"), "history[0].wave", "от 1 до 10"},
    {"HistoryBattleValue",
     withHistory("[" + historyEntry("1", "{}") + "," +
                 historyEntry("2", R"({"attacker": {"counts": [0, 0, 0, 12000000, 0, 0, 0, 0]}})") + "]"),
     "history[1].battle.attacker.counts[3]", "от 0 до 9999999"},
    {"HistoryInsideHistory", withHistory("[" + historyEntry("1", R"({"history": []})") + "]"),
     "history[0].battle.history", "неизвестный ключ; здесь допустимы: "},
};
INSTANTIATE_TEST_SUITE_P(History, BattleFileInvalid, ::testing::ValuesIn(kHistoryCases), invalidCaseName);

// The file has two faults, terrain 20 and a count of -1, but a result carries one error, and it
// must be the first. This plain test can share its name with the parameterised ones because those
// are listed with a prefix such as Syntax/.
TEST(BattleFileInvalid, ReportsTheFirstProblemInReadingOrder) {
    const BattleFileResult result =
        parseBattleFile(R"({"terrain": 20, "attacker": {"counts": [-1, 0, 0, 0, 0, 0, 0, 0]}})",
                        builtInEffectSettings());
    EXPECT_FALSE(result.scenario.has_value());
    EXPECT_EQ(result.error.path, "terrain");
}

struct MonsterLevelsCase {
    int monsterLevel;
    SlotArray<std::uint8_t> levels; // the level buttons of the composition table
};

class BattleFileMonsterLevels : public ::testing::TestWithParam<MonsterLevelsCase> {};

// The file gives no levels, so they must come from the monster level. Faction 4 has to be there
// too, because monsterLevel is refused for other factions.
TEST_P(BattleFileMonsterLevels, OmittedLevelsFollowTheComposition) {
    const MonsterLevelsCase& c = GetParam();
    const BattleScenario scenario = parseValid(R"({"defender": {"faction": 4, "monsterLevel": )" +
                                               std::to_string(c.monsterLevel) + "}}");
    EXPECT_EQ(scenario.defender.monsterLevel, c.monsterLevel);
    EXPECT_EQ(scenario.defender.levels, c.levels);
    EXPECT_EQ(scenario.defender.retreatThreshold, 100);
}

// Level 6 is left to the next test, since it is what a monster army gets when the key is omitted.
// These cases have no name function and are listed by index.
INSTANTIATE_TEST_SUITE_P(Table, BattleFileMonsterLevels,
                         ::testing::Values(MonsterLevelsCase{1, {1, 1, 1, 1, 1, 1, 1, 1}},
                                           MonsterLevelsCase{2, {1, 1, 2, 1, 1, 1, 1, 1}},
                                           MonsterLevelsCase{3, {2, 2, 2, 2, 1, 1, 1, 1}},
                                           MonsterLevelsCase{4, {3, 2, 2, 2, 2, 2, 2, 2}},
                                           MonsterLevelsCase{5, {3, 3, 3, 3, 3, 3, 3, 3}},
                                           MonsterLevelsCase{7, {3, 3, 3, 3, 3, 3, 3, 3}}));

// A count above 0 in a slot the monster level lacks would be refused, so eight non-zero counts
// that are accepted show that level 6 has a unit in each slot.
TEST(BattleFileMonsters, WithoutMonsterLevelStartsAtLevelSixWithEverySlot) {
    const BattleScenario scenario =
        parseValid(R"({"attacker": {"faction": 4, "counts": [1, 2, 3, 4, 5, 6, 7, 8]}})");
    EXPECT_EQ(scenario.attacker.monsterLevel, 6);
    EXPECT_EQ(scenario.attacker.levels, (SlotArray<std::uint8_t>{3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(scenario.attacker.counts, (SlotArray<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The given levels 3, 3, 1, 2 differ from the 1, 1, 2, 1 that level 2 would fill in, so a parser
// that overwrote them would be caught. It also shows that renegade and retreat may be written for
// monsters as long as they hold false and 100, and that an absent slot may hold 0.
TEST(BattleFileMonsters, GivenLevelsAndPresentSlotsAreKept) {
    // Monster level 2 has carriers, riders and flyers.
    const BattleScenario scenario = parseValid(R"({"defender": {
        "faction": 4, "monsterLevel": 2, "renegade": false, "retreat": 100,
        "counts": [10, 0, 20, 30, 0, 0, 0, 0], "levels": [3, 3, 1, 2, 1, 1, 1, 1]}})");
    EXPECT_EQ(scenario.defender.levels, (SlotArray<std::uint8_t>{3, 3, 1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(scenario.defender.counts, (SlotArray<std::int32_t>{10, 0, 20, 30, 0, 0, 0, 0}));
    EXPECT_FALSE(scenario.defender.renegade);
}

// The fortifications add up to 4 x 10 + 9 = 49, and the two towers bring the total to 51, so both
// limits are met exactly at once. Towers therefore count towards the building total as well as
// towards their own limit.
TEST(BattleFileBuildings, LimitsAreReachableButNotPassable) {
    const BattleScenario scenario = parseValid(R"({"buildings": {
        "fortification": [10, 10, 10, 10, 9, 0, 0],
        "tower": [0, 0, 0, 0, 0, 0, 1], "magicTower": [1, 0, 0, 0, 0, 0, 0]}})");
    EXPECT_EQ(scenario.buildings.total(), 51);
    EXPECT_EQ(scenario.buildings.towersTogether(), 2);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::Fortification, 5), 9);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::Tower, 7), 1);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::MagicTower, 1), 1);
}

TEST(BattleFileSettings, OmittedKeysKeepTheDefaultsGiven) {
    const EffectSettings defaults = distinctSettings();

    // Only the lower limits are given, so each kind must combine a new lo with its old hi: kind 1
    // ends up as -2 to 300 and kind 9 as -10 to 60.
    const BattleScenario onlyLo =
        parseValid(R"({"settings": {"lo": [-1, -2, -3, -4, -5, -6, -7, -8, -9, -10]}})", defaults);
    EXPECT_EQ(onlyLo.settings.rules, defaults.rules);
    for (std::size_t k = 0; k < defaults.limits.size(); ++k) {
        // The cast comes before the minus sign because k is unsigned and negating it directly
        // would wrap around. Index 0 gives -1 and index 9 gives -10, as in the list above.
        EXPECT_EQ(onlyLo.settings.limits[k].lo, -static_cast<std::int32_t>(k) - 1) << "kind " << k;
        EXPECT_EQ(onlyLo.settings.limits[k].hi, defaults.limits[k].hi) << "kind " << k;
    }

    const BattleScenario onlyRules =
        parseValid(R"({"settings": {"rules": [1, 1, 1, 1, 1, 1, 1, 1, 1, 2]}})", defaults);
    EXPECT_EQ(onlyRules.settings.limits, defaults.limits);
    // The loop stops one short of the end, since the last kind is the only one set to Max. Kind 1
    // matters most here: its default is Max, so finding Sum proves that the file's rule replaced
    // it.
    for (std::size_t k = 0; k + 1 < defaults.rules.size(); ++k) {
        EXPECT_EQ(onlyRules.settings.rules[k], StackingRule::Sum) << "kind " << k;
    }
    EXPECT_EQ(onlyRules.settings.rules[9], StackingRule::Max);

    EXPECT_EQ(parseValid(R"({"settings": {}})", defaults).settings, defaults);
}

// A scenario that sets every field away from its start value.
BattleScenario richScenario() {
    BattleScenario s;
    s.terrain = 7;
    s.attacker.faction = Faction::Demon;
    s.attacker.renegade = true;
    s.attacker.counts = {0, 9999999, 3, 40, 500, 6000, 70000, 1};
    s.attacker.levels = {3, 2, 1, 3, 2, 1, 3, 2};
    s.attacker.retreatThreshold = 55;
    s.attacker.attackLevel = AttackLevel::Exact;
    s.attacker.exactAttack = {2.5, 0.1, 1.0 / 3.0, 9999999, 0, 12250, 1e-7, 7.25, 4999999.5, 3};
    s.attacker.upkeepLevel = 7;
    for (int i = 0; i < kMagicListCapacity; ++i) {
        const auto small = [i](int modulus, int offset) {
            return static_cast<std::uint8_t>(i % modulus + offset);
        };
        s.attacker.magic.add({small(10, 0), small(3, 1), small(9, 0), small(10, 1), small(2, 0),
                              i * 9999, small(2, 0)});
    }
    s.attacker.siege = {SiegeWeapon::Catapult, 4, 25, 30, 35, 2, 99999};
    s.defender.faction = Faction::Ruins;
    s.defender.monsterLevel = 3; // no warriors or riders
    s.defender.counts = {700, 0, 0, 300, 200, 50, 80, 20};
    s.defender.levels = {1, 3, 2, 2, 1, 3, 1, 2};
    s.defender.attackLevel = AttackLevel::Min;
    s.defender.magic.add({2, 3, 5, 9, 1, 15, 0});
    s.defender.siege = {SiegeWeapon::Ballista, 5, 9999, 0, 9999, 5, 0};
    s.buildings.set(BuildingKind::Fortification, 1, 40);
    s.buildings.set(BuildingKind::Fortification, 7, 9);
    s.buildings.set(BuildingKind::Tower, 5, 1);
    s.buildings.set(BuildingKind::MagicTower, 4, 1);
    s.specialisation = 2;
    s.pearlDefence = true;
    s.settings = distinctSettings();
    // The widest limits each kind takes: a kind shown negated stops one above the 32-bit minimum.
    s.settings.limits[0] = {std::numeric_limits<std::int32_t>::min() + 1,
                            std::numeric_limits<std::int32_t>::max()};
    s.settings.limits[1] = {std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()};
    return s;
}

// The battle file and Config.ini take the same limits: a kind shown negated stops one above the
// 32-bit minimum, so that showing it negated always fits.
TEST(BattleFileSettings, EveryKindTakesTheLowestLimitConfigIniTakes) {
    for (int k = 0; k < kEffectKindCount; ++k) {
        const auto kind = static_cast<EffectKind>(k);
        for (const char* key : {"lo", "hi"}) {
            std::string values;
            for (int i = 0; i < kEffectKindCount; ++i) {
                values += (i == 0 ? "" : ", ") + std::string(i == k ? "-2147483648" : "0");
            }
            const BattleFileResult read = parseBattleFile(
                std::string(R"({"settings": {")") + key + R"(": [)" + values + "]}}", builtInEffectSettings());
            EXPECT_EQ(read.scenario.has_value(), lowestLimit(kind) == std::numeric_limits<std::int32_t>::min())
                << "kind " << k << ", " << key;
            if (read.scenario) {
                const ShownLimits shown = toShown(kind, read.scenario->settings.limit(kind));
                EXPECT_EQ(std::min(shown.minimum, shown.maximum), std::numeric_limits<std::int32_t>::min());
            }
        }
    }
}

TEST(BattleFileRead, ANegativeZeroExactValueIsZero) {
    const BattleScenario read = parseValid(R"({"attacker": {"exactAttack": [-0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
                                           builtInEffectSettings());
    EXPECT_FALSE(std::signbit(read.attacker.exactAttack[0]));
}

TEST(BattleFileRoundTrip, RichScenarioReadsBackEqual) {
    const BattleScenario original = richScenario();
    const std::string text = writeBattleFile(original);
    // Other defaults must not matter: the file holds every setting.
    const BattleFileResult result = parseBattleFile(text, builtInEffectSettings());
    // ASSERT ends the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(result.scenario.has_value()) << result.error.path << ": " << result.error.message;
    EXPECT_EQ(*result.scenario, original);
    // Writing the scenario that was read must give the same text again, so saving a file
    // repeatedly does not change it.
    EXPECT_EQ(writeBattleFile(*result.scenario), text);
}

TEST(BattleFileRoundTrip, StartScenarioReadsBackEqual) {
    const BattleScenario original;
    // The defaults for reading differ from the scenario's own settings, so this passes only if the
    // writer puts the settings into the file even when they are the start ones.
    EXPECT_EQ(parseValid(writeBattleFile(original), distinctSettings()), original);
}

TEST(BattleFileWrite, LayoutIsIndentedWithPlainArraysOnOneLine) {
    BattleScenario scenario;
    scenario.attacker.exactAttack[0] = 12250;
    scenario.attacker.exactAttack[1] = 2.5;
    scenario.attacker.magic.add({0, 1, 0, 1, 0, 5, 0});
    const std::string text = writeBattleFile(scenario);

    const std::string start =
        "{\n  \"terrain\": 0,\n  \"attacker\": {\n    \"faction\": 0,\n    \"renegade\": false,\n";
    // Comparing the beginning character by character fixes the key order and the two-space indent,
    // not just the presence of the keys.
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("\n    \"counts\": [0, 0, 0, 0, 0, 0, 0, 0],\n"), std::string::npos);
    // The values are stored as doubles, yet a whole one must be written as 12250 without a decimal
    // part, while 2.5 keeps its fraction.
    EXPECT_NE(text.find("\"exactAttack\": [12250, 2.5, 0, 0, 0, 0, 0, 0, 0, 0],"),
              std::string::npos);
    // Each magic entry takes one line of its own, unlike other objects, which are spread over
    // several lines as the siege check below shows.
    EXPECT_NE(text.find("\n    \"magic\": [\n      {\"terrain\": 0, \"target\": 1, \"unitClass\": "
                        "0, \"stat\": 1, "
                        "\"negative\": 0, \"amount\": 5, \"absolute\": 0}\n    ],\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n    \"siege\": {\n      \"weapon\": 0,\n"), std::string::npos);
    EXPECT_NE(text.find("\"magic\": [],"), std::string::npos); // the defender's empty list
    EXPECT_EQ(text.back(), '\n');
}

TEST(BattleFileWrite, MonsterArmyGetsItsLevelAndNoRenegadeFlag) {
    BattleScenario scenario;
    scenario.defender.faction = Faction::Ruins;
    scenario.defender.monsterLevel = 5;
    const std::string text = writeBattleFile(scenario);
    EXPECT_NE(text.find("\"monsterLevel\": 5"), std::string::npos);
    // The first and the last occurrence are at the same position when a key does not occur twice.
    // The same test for monsterLevel matters for reading back: the attacker is a knight by
    // default, and the parser refuses that key for a knight.
    EXPECT_EQ(text.find("\"renegade\""), text.rfind("\"renegade\"")); // the attacker's only
    EXPECT_EQ(text.find("\"monsterLevel\""), text.rfind("\"monsterLevel\""));
}

std::vector<std::filesystem::path> exampleFiles() {
    std::vector<std::filesystem::path> files;
    // The directory comes from a macro set by the build. The iterator does not enter
    // subdirectories, gives the files in no fixed order and throws if the directory does not
    // exist.
    for (const auto& entry : std::filesystem::directory_iterator(TORVIK_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(BattleFileExamples, EveryExampleReadsAndSurvivesRewriting) {
    const std::vector<std::filesystem::path> files = exampleFiles();
    // Without this check an empty directory would let the loop below run zero times and the test
    // pass.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        // Adds the file name to any failure in this round of the loop, including those raised
        // inside parseValid, which knows only the text.
        SCOPED_TRACE(path.filename().string());
        const BattleFileResult result = loadBattleFile(path, builtInEffectSettings());
        ASSERT_TRUE(result.scenario.has_value())
            << result.error.path << ": " << result.error.message;
        // Compares the scenario from disk with its own rewritten form, not the two texts, so an
        // example may be laid out differently from what the writer produces.
        EXPECT_EQ(parseValid(writeBattleFile(*result.scenario)), *result.scenario);
    }
}

TEST(BattleFileExamples, TheShowcaseHoldsWhatItsNameSays) {
    const std::filesystem::path path =
        std::filesystem::path(TORVIK_EXAMPLES_DIR) / "knight-storms-elf-fortress.json";
    const BattleScenario s = parseValid(readText(path));
    EXPECT_EQ(s.attacker.faction, Faction::Knight);
    for (std::int32_t count : s.attacker.counts) {
        EXPECT_GT(count, 0);
    }
    EXPECT_GT(s.attacker.magic.count, 0);
    EXPECT_GT(s.defender.magic.count, 0);
    EXPECT_EQ(s.attacker.siege.weapon, SiegeWeapon::Catapult);
    EXPECT_GE(s.attacker.siege.weaponLevel, 1);
    EXPECT_EQ(s.defender.faction, Faction::Elf);
    // These three checks account for 2 + 1 + 1 = 4 buildings, and the total of 4 then rules out
    // any others.
    EXPECT_EQ(s.buildings.count(BuildingKind::Fortification, 3), 2);
    EXPECT_EQ(s.buildings.count(BuildingKind::Tower, 5), 1);
    EXPECT_EQ(s.buildings.count(BuildingKind::MagicTower, 4), 1);
    EXPECT_EQ(s.buildings.total(), 4);
    EXPECT_EQ(s.specialisation, 2);
}

} // namespace
