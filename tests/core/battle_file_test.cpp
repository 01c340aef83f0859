#include "battle_file/battle_file.h"

#include <gtest/gtest.h>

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
    EffectSettings settings = builtInEffectSettings();
    settings.rules[1] = StackingRule::Max;
    settings.limits[1] = {-20, 300};
    settings.limits[9] = {0, 60};
    return settings;
}

BattleScenario parseValid(std::string_view json,
                          const EffectSettings& defaults = builtInEffectSettings()) {
    const BattleFileResult result = parseBattleFile(json, defaults);
    EXPECT_TRUE(result.scenario.has_value()) << result.error.path << ": " << result.error.message;
    return result.scenario.value_or(BattleScenario{});
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Seven magic entry keys, so that table cases can vary one of them.
std::string magicEntry(const std::string& stat = "1") {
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

std::string magicList(std::size_t entries) {
    std::string list = "[";
    for (std::size_t i = 0; i < entries; ++i) {
        list += (i == 0 ? "" : ",") + magicEntry();
    }
    return list + "]";
}

TEST(BattleFileStart, EmptyObjectGivesTheWindowStartState) {
    const EffectSettings defaults = distinctSettings();
    const BattleScenario scenario = parseValid("{}", defaults);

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

TEST(BattleFileStart, OmittedSiegeWeaponKeepsEachSidesStartWeapon) {
    const BattleScenario scenario = parseValid(
        R"({"attacker": {"siege": {"weaponLevel": 2}}, "defender": {"siege": {"weaponLevel": 1}}})");
    EXPECT_EQ(scenario.attacker.siege.weapon, SiegeWeapon::Catapult);
    EXPECT_EQ(scenario.attacker.siege.weaponLevel, 2);
    EXPECT_EQ(scenario.defender.siege.weapon, SiegeWeapon::Ballista);
    EXPECT_EQ(scenario.defender.siege.weaponLevel, 1);
}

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
    EXPECT_EQ(a.attackLevel, AttackLevel::Exact);
    EXPECT_EQ(a.exactAttack[0], 2.5);
    EXPECT_EQ(a.exactAttack[7], 9999999.0);
    EXPECT_EQ(a.exactAttack[8], 0.125);
    EXPECT_EQ(a.exactAttack[9], 7.0);
    EXPECT_EQ(a.retreatThreshold, 50);
    EXPECT_EQ(a.upkeepLevel, 7);
    ASSERT_EQ(a.magic.count, 1);
    EXPECT_EQ(a.magic[0], (MagicEntry{9, 3, 8, 10, 1, 999999, 1}));
    EXPECT_EQ(a.siege, (SiegeInput{SiegeWeapon::Ballista, 5, 9999, 12, 34, 5, 99999}));
    EXPECT_EQ(scenario.defender.siege.weapon, SiegeWeapon::Catapult);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::Fortification, 7), 3);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::Tower, 1), 1);
    EXPECT_EQ(scenario.buildings.count(BuildingKind::MagicTower, 7), 1);
    EXPECT_EQ(scenario.specialisation, 3);
    EXPECT_TRUE(scenario.pearlDefence);
}

struct InvalidCase {
    const char* name;
    std::string json;
    const char* path;
    const char* messagePart;
};

class BattleFileInvalid : public ::testing::TestWithParam<InvalidCase> {};

std::string invalidCaseName(const ::testing::TestParamInfo<InvalidCase>& param) {
    return param.param.name;
}

TEST_P(BattleFileInvalid, ReturnsNoScenarioAndNamesTheKey) {
    const InvalidCase& c = GetParam();
    const BattleFileResult result = parseBattleFile(c.json, builtInEffectSettings());
    EXPECT_FALSE(result.scenario.has_value());
    EXPECT_EQ(result.error.path, c.path);
    EXPECT_NE(result.error.message.find(c.messagePart), std::string::npos)
        << "message: " << result.error.message;
}

const InvalidCase kSyntaxCases[] = {
    {"TrailingComma", R"({"terrain": 1,})", "", "not valid JSON at line 1, column 15"},
    {"BadLiteralOnLineTwo", "{\n  \"pearlDefence\": tru\n}", "", "at line 2"},
    {"EmptyText", "", "", "not valid JSON"},
    {"TwoDocuments", "{} {}", "", "not valid JSON"},
    {"NumberTooLarge", R"({"terrain": 1e999})", "", "number overflow"},
    {"TopLevelArray", "[1]", "", "one JSON object"},
    {"DuplicateTopKey", R"({"terrain": 1, "terrain": 2})", "terrain", "twice"},
    {"DuplicateKeyInMagicEntry",
     R"({"attacker": {"magic": [)" + magicEntry() +
         R"(, {"terrain": 0, "terrain": 1, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[1].terrain", "twice"},
    // The repeat met first in the text is named, wherever the objects end.
    {"FirstRepeatOfTwoIsTheOuterOne",
     R"({"terrain": 1, "terrain": 2, "attacker": {"faction": 1, "faction": 2}})", "terrain", "twice"},
    {"FirstRepeatOfTwoIsTheInnerOne",
     R"({"attacker": {"faction": 1, "faction": 2}, "terrain": 1, "terrain": 2})", "attacker.faction",
     "twice"},
    {"RepeatAmongManyKeys",
     R"({"defender": {"faction": 0, "renegade": false, "counts": [0, 1, 0, 0, 0, 0, 0, 0], "levels": [1, 1, 1, 1, 1, 1, 1, 1], )"
     R"("attackLevel": 1, "retreat": 100, "upkeepLevel": 0, "magic": [], "siege": {}, "exactAttack": )"
     R"([0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "retreat": 90, "upkeepLevel": 1}})",
     "defender.retreat", "twice"},
    // Elements past any array's longest length are only counted: the length is what is wrong.
    {"RepeatInAnElementOfATooLongHistory", historyWithRepeatAt(100, 99), "history[99].wave", "twice"},
    {"RepeatPastTheElementsAnyArrayMayHold", historyWithRepeatAt(300, 200), "history", "100"},
};
INSTANTIATE_TEST_SUITE_P(Syntax, BattleFileInvalid, ::testing::ValuesIn(kSyntaxCases),
                         invalidCaseName);

const InvalidCase kKeyAndTypeCases[] = {
    {"UnknownTopKey", R"({"terain": 1})", "terain", "unknown key"},
    {"UnknownSideKey", R"({"attacker": {"count": []}})", "attacker.count", "unknown key"},
    {"UnknownSiegeKey", R"({"defender": {"siege": {"ram": 1}}})", "defender.siege.ram",
     "unknown key"},
    {"UnknownBuildingKey", R"({"buildings": {"wall": []}})", "buildings.wall", "unknown key"},
    {"UnknownKeyWithLineBreakIsQuoted", "{\"attacker\": {\"co\\nunt\": 1}}",
     "attacker.\"co\\nunt\"", "unknown key"},
    {"UnknownSettingsKey", R"({"settings": {"limits": []}})", "settings.limits", "unknown key"},
    {"UnknownMagicKey",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0, "x": 1}]}})",
     "attacker.magic[0].x", "unknown key"},
    {"SideNotAnObject", R"({"attacker": [1]})", "attacker", "must be an object"},
    {"TextForNumber", R"({"terrain": "1"})", "terrain", "must be a whole number from 0 to 8"},
    {"FractionForWholeNumber", R"({"terrain": 1.5})", "terrain", "whole number"},
    {"WholeValuedFractionRefused", R"({"terrain": 3.0})", "terrain", "whole number"},
    {"NullForNumber", R"({"specialisation": null})", "specialisation", "found null"},
    {"NumberForBoolean", R"({"pearlDefence": 1})", "pearlDefence", "must be true or false"},
    {"TextForBoolean", R"({"attacker": {"renegade": "no"}})", "attacker.renegade", "true or false"},
    {"CountsNotAnArray", R"({"attacker": {"counts": 5}})", "attacker.counts",
     "array of 8 whole numbers"},
    {"CountsTooShort", R"({"attacker": {"counts": [1, 2, 3, 4, 5, 6, 7]}})", "attacker.counts",
     "exactly 8"},
    {"ExactAttackTooLong", R"({"attacker": {"exactAttack": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.exactAttack", "exactly 10"},
    {"BuildingsTooShort", R"({"buildings": {"tower": [0, 0, 0, 0, 0, 0]}})", "buildings.tower",
     "exactly 7"},
    {"SettingsTooShort", R"({"settings": {"hi": [0, 0, 0, 0, 0, 0, 0, 0, 0]}})", "settings.hi",
     "exactly 10"},
    {"MagicNotAnArray", R"({"defender": {"magic": {}}})", "defender.magic", "at most 100"},
    {"MagicTooLong", R"({"defender": {"magic": )" + magicList(101) + "}}", "defender.magic",
     "found 101"},
    {"MagicEntryMissingKey",
     R"({"defender": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "defender.magic[0].stat", "all seven keys"},
};
INSTANTIATE_TEST_SUITE_P(KeysAndTypes, BattleFileInvalid, ::testing::ValuesIn(kKeyAndTypeCases),
                         invalidCaseName);

const InvalidCase kRangeCases[] = {
    {"TerrainAbove", R"({"terrain": 9})", "terrain", "from 0 to 8, found 9"},
    {"TerrainNegative", R"({"terrain": -1})", "terrain", "found -1"},
    {"FactionAbove", R"({"attacker": {"faction": 5}})", "attacker.faction", "from 0 to 4"},
    {"CountAbove", R"({"attacker": {"counts": [0, 0, 0, 10000000, 0, 0, 0, 0]}})",
     "attacker.counts[3]", "must be a whole number from 0 to 9999999"},
    {"CountHugeUnsigned",
     R"({"attacker": {"counts": [18446744073709551615, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.counts[0]", "from 0 to 9999999"},
    {"LevelZero", R"({"defender": {"levels": [0, 1, 1, 1, 1, 1, 1, 1]}})", "defender.levels[0]",
     "from 1 to 3"},
    {"LevelFour", R"({"defender": {"levels": [1, 1, 1, 1, 1, 1, 1, 4]}})", "defender.levels[7]",
     "from 1 to 3"},
    {"AttackLevelZero", R"({"attacker": {"attackLevel": 0}})", "attacker.attackLevel",
     "from 1 to 4"},
    {"AttackLevelFive", R"({"attacker": {"attackLevel": 5}})", "attacker.attackLevel",
     "from 1 to 4"},
    {"ExactAttackNegative", R"({"attacker": {"exactAttack": [0, 0, 0, 0, 0, 0, 0, 0, 0, -0.5]}})",
     "attacker.exactAttack[9]", "must be a number from 0 to 9999999"},
    {"ExactAttackAbove", R"({"attacker": {"exactAttack": [0, 0, 9999999.5, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.exactAttack[2]", "from 0 to 9999999"},
    {"ExactAttackText", R"({"attacker": {"exactAttack": [0, "7", 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "attacker.exactAttack[1]", "found the text \"7\""},
    {"RetreatBelow", R"({"attacker": {"retreat": 49}})", "attacker.retreat", "from 50 to 100"},
    {"RetreatAbove", R"({"defender": {"retreat": 101}})", "defender.retreat", "from 50 to 100"},
    {"UpkeepAbove", R"({"defender": {"upkeepLevel": 8}})", "defender.upkeepLevel", "from 0 to 7"},
    {"SpecialisationAbove", R"({"specialisation": 4})", "specialisation", "from 0 to 3"},
    {"MagicTerrainAbove",
     R"({"attacker": {"magic": [{"terrain": 10, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].terrain", "from 0 to 9"},
    {"MagicTargetZero",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 0, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].target", "from 1 to 3"},
    {"MagicClassAbove",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 9, "stat": 1, "negative": 0, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].unitClass", "from 0 to 8"},
    {"MagicStatOfThirdEntry",
     R"({"defender": {"magic": [)" + magicEntry() + "," + magicEntry() + "," + magicEntry("11") +
         "]}}",
     "defender.magic[2].stat", "from 1 to 10"},
    {"MagicNegativeTwo",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 2, "amount": 5, "absolute": 0}]}})",
     "attacker.magic[0].negative", "must be 0 or 1"},
    {"MagicAbsoluteBoolean",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 5, "absolute": true}]}})",
     "attacker.magic[0].absolute", "must be 0 or 1, found true"},
    {"MagicAmountAbove",
     R"({"attacker": {"magic": [{"terrain": 0, "target": 1, "unitClass": 0, "stat": 1, "negative": 0, "amount": 2147483648, "absolute": 0}]}})",
     "attacker.magic[0].amount", "from 0 to 2147483647"},
    {"SiegeWeaponTwo", R"({"attacker": {"siege": {"weapon": 2}}})", "attacker.siege.weapon",
     "must be 0 or 1"},
    {"SiegeWeaponLevelSix", R"({"attacker": {"siege": {"weaponLevel": 6}}})",
     "attacker.siege.weaponLevel", "from 0 to 5"},
    {"FortificationLossAbove", R"({"attacker": {"siege": {"fortificationLoss": 10000}}})",
     "attacker.siege.fortificationLoss", "from 0 to 9999"},
    {"TowerChangeNegative", R"({"defender": {"siege": {"towerChange": -1}}})",
     "defender.siege.towerChange", "from 0 to 9999"},
    {"TrojanHorseSix", R"({"attacker": {"siege": {"trojanHorse": 6}}})",
     "attacker.siege.trojanHorse", "from 0 to 5"},
    {"PerRoundAbove", R"({"attacker": {"siege": {"perRound": 100000}}})", "attacker.siege.perRound",
     "from 0 to 99999"},
    {"FortificationCountAbove", R"({"buildings": {"fortification": [0, 52, 0, 0, 0, 0, 0]}})",
     "buildings.fortification[1]", "from 0 to 51"},
    {"TowerCountAbove", R"({"buildings": {"tower": [0, 0, 0, 0, 0, 0, 3]}})", "buildings.tower[6]",
     "from 0 to 2"},
    {"RuleThree", R"({"settings": {"rules": [3, 1, 1, 1, 1, 1, 1, 1, 1, 1]}})", "settings.rules[0]",
     "must be 1 or 2"},
    {"LimitBeyondInt32", R"({"settings": {"lo": [2147483648, 0, 0, 0, 0, 0, 0, 0, 0, 0]}})",
     "settings.lo[0]", "from -2147483648 to 2147483647"},
};
INSTANTIATE_TEST_SUITE_P(Ranges, BattleFileInvalid, ::testing::ValuesIn(kRangeCases),
                         invalidCaseName);

const InvalidCase kRuleCases[] = {
    {"MonsterLevelForKnight", R"({"attacker": {"monsterLevel": 3}})", "attacker.monsterLevel",
     "only allowed for faction 4"},
    {"MonsterLevelZero", R"({"defender": {"faction": 4, "monsterLevel": 0}})",
     "defender.monsterLevel", "from 1 to 7"},
    {"MonsterLevelEight", R"({"defender": {"faction": 4, "monsterLevel": 8}})",
     "defender.monsterLevel", "from 1 to 7"},
    {"MonstersRetreating", R"({"defender": {"faction": 4, "retreat": 90}})", "defender.retreat",
     "must be 100"},
    {"MonstersRenegade", R"({"defender": {"faction": 4, "renegade": true}})", "defender.renegade",
     "faction 4"},
    // Monster level 1 has carriers, warriors and riders only.
    {"MonsterCountInAbsentSlot",
     R"({"defender": {"faction": 4, "monsterLevel": 1, "counts": [10, 10, 10, 5, 0, 0, 0, 0]}})",
     "defender.counts[3]", "must be 0: monster level 1 has no unit in slot 4"},
    // Monster level 4 lacks riders and flyers.
    {"MonsterLevelFourWithRiders",
     R"({"attacker": {"faction": 4, "monsterLevel": 4, "counts": [1, 1, 1, 0, 1, 1, 1, 1]}})",
     "attacker.counts[2]", "monster level 4 has no unit in slot 3"},
    {"TooManyTowersTogether",
     R"({"buildings": {"tower": [1, 0, 0, 0, 0, 0, 0], "magicTower": [0, 0, 2, 0, 0, 0, 0]}})",
     "buildings", "towers together must be at most 2, found 3"},
    {"TooManyBuildings", R"({"buildings": {"fortification": [10, 10, 10, 10, 10, 2, 0]}})",
     "buildings", "at most 51, found 52"},
};
INSTANTIATE_TEST_SUITE_P(Rules, BattleFileInvalid, ::testing::ValuesIn(kRuleCases),
                         invalidCaseName);

// A battle file whose history is `history`.
std::string withHistory(const std::string& history) {
    return R"({"attacker": {"counts": [0, 5, 0, 0, 0, 0, 0, 0]}, "history": )" + history + "}";
}

// One history entry in brackets, or several joined by commas.
std::string historyEntry(const std::string& wave, const std::string& battle,
                         const std::string& time = R"("2026-12-15 20:10:35")") {
    return R"({"time": )" + time + R"(, "wave": )" + wave + R"(, "battle": )" + battle + "}";
}

std::string historyOf(std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ",") + historyEntry("1", "{}");
    }
    return list + "]";
}

const InvalidCase kHistoryCases[] = {
    {"HistoryNotAnArray", withHistory("{}"), "history", "at most 100 fought battles, found an object"},
    {"HistoryTooLong", withHistory(historyOf(101)), "history", "found 101 entries"},
    {"HistoryEntryNotAnObject", withHistory("[3]"), "history[0]", "object"},
    {"HistoryUnknownKey", withHistory("[" + historyEntry("1", "{}").insert(1, R"("note": 1, )") + "]"),
     "history[0].note", "unknown key"},
    {"HistoryEntryWithoutBattle", withHistory(R"([{"time": "2026-12-15 20:10:35", "wave": 1}])"),
     "history[0].battle", "needs all three keys: time, wave, battle"},
    {"HistoryTimeWithoutSeconds", withHistory("[" + historyEntry("1", "{}", R"("2026-12-15 20:10")") + "]"),
     "history[0].time", "2026-12-15 20:10:35"},
    {"HistoryTimeOutOfRange", withHistory("[" + historyEntry("1", "{}", R"("2026-13-15 20:10:35")") + "]"),
     "history[0].time", "found the text \"2026-13-15 20:10:35\""},
    {"HistoryTimeNotText", withHistory("[" + historyEntry("1", "{}", "20261215") + "]"), "history[0].time",
     "found 20261215"},
    {"HistoryWaveZero", withHistory("[" + historyEntry("0", "{}") + "]"), "history[0].wave", "from 1 to 10"},
    {"HistoryWaveEleven", withHistory("[" + historyEntry("11", "{}") + "]"), "history[0].wave", "from 1 to 10"},
    {"HistoryBattleValue",
     withHistory("[" + historyEntry("1", "{}") + "," +
                 historyEntry("2", R"({"attacker": {"counts": [0, 0, 0, 12000000, 0, 0, 0, 0]}})") + "]"),
     "history[1].battle.attacker.counts[3]", "from 0 to 9999999"},
    {"HistoryInsideHistory", withHistory("[" + historyEntry("1", R"({"history": []})") + "]"),
     "history[0].battle.history", "unknown key"},
};
INSTANTIATE_TEST_SUITE_P(History, BattleFileInvalid, ::testing::ValuesIn(kHistoryCases), invalidCaseName);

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

TEST_P(BattleFileMonsterLevels, OmittedLevelsFollowTheComposition) {
    const MonsterLevelsCase& c = GetParam();
    const BattleScenario scenario = parseValid(R"({"defender": {"faction": 4, "monsterLevel": )" +
                                               std::to_string(c.monsterLevel) + "}}");
    EXPECT_EQ(scenario.defender.monsterLevel, c.monsterLevel);
    EXPECT_EQ(scenario.defender.levels, c.levels);
    EXPECT_EQ(scenario.defender.retreatThreshold, 100);
}

INSTANTIATE_TEST_SUITE_P(Table, BattleFileMonsterLevels,
                         ::testing::Values(MonsterLevelsCase{1, {1, 1, 1, 1, 1, 1, 1, 1}},
                                           MonsterLevelsCase{2, {1, 1, 2, 1, 1, 1, 1, 1}},
                                           MonsterLevelsCase{3, {2, 2, 2, 2, 1, 1, 1, 1}},
                                           MonsterLevelsCase{4, {3, 2, 2, 2, 2, 2, 2, 2}},
                                           MonsterLevelsCase{5, {3, 3, 3, 3, 3, 3, 3, 3}},
                                           MonsterLevelsCase{7, {3, 3, 3, 3, 3, 3, 3, 3}}));

TEST(BattleFileMonsters, WithoutMonsterLevelStartsAtLevelSixWithEverySlot) {
    const BattleScenario scenario =
        parseValid(R"({"attacker": {"faction": 4, "counts": [1, 2, 3, 4, 5, 6, 7, 8]}})");
    EXPECT_EQ(scenario.attacker.monsterLevel, 6);
    EXPECT_EQ(scenario.attacker.levels, (SlotArray<std::uint8_t>{3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(scenario.attacker.counts, (SlotArray<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(BattleFileMonsters, GivenLevelsAndPresentSlotsAreKept) {
    // Monster level 2 has carriers, riders and flyers.
    const BattleScenario scenario = parseValid(R"({"defender": {
        "faction": 4, "monsterLevel": 2, "renegade": false, "retreat": 100,
        "counts": [10, 0, 20, 30, 0, 0, 0, 0], "levels": [3, 3, 1, 2, 1, 1, 1, 1]}})");
    EXPECT_EQ(scenario.defender.levels, (SlotArray<std::uint8_t>{3, 3, 1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(scenario.defender.counts, (SlotArray<std::int32_t>{10, 0, 20, 30, 0, 0, 0, 0}));
    EXPECT_FALSE(scenario.defender.renegade);
}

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

    const BattleScenario onlyLo =
        parseValid(R"({"settings": {"lo": [-1, -2, -3, -4, -5, -6, -7, -8, -9, -10]}})", defaults);
    EXPECT_EQ(onlyLo.settings.rules, defaults.rules);
    for (std::size_t k = 0; k < defaults.limits.size(); ++k) {
        EXPECT_EQ(onlyLo.settings.limits[k].lo, -static_cast<std::int32_t>(k) - 1) << "kind " << k;
        EXPECT_EQ(onlyLo.settings.limits[k].hi, defaults.limits[k].hi) << "kind " << k;
    }

    const BattleScenario onlyRules =
        parseValid(R"({"settings": {"rules": [1, 1, 1, 1, 1, 1, 1, 1, 1, 2]}})", defaults);
    EXPECT_EQ(onlyRules.settings.limits, defaults.limits);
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
    s.settings.limits[0] = {std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()};
    return s;
}

TEST(BattleFileRoundTrip, RichScenarioReadsBackEqual) {
    const BattleScenario original = richScenario();
    const std::string text = writeBattleFile(original);
    // Other defaults must not matter: the file holds every setting.
    const BattleFileResult result = parseBattleFile(text, builtInEffectSettings());
    ASSERT_TRUE(result.scenario.has_value()) << result.error.path << ": " << result.error.message;
    EXPECT_EQ(*result.scenario, original);
    EXPECT_EQ(writeBattleFile(*result.scenario), text);
}

TEST(BattleFileRoundTrip, StartScenarioReadsBackEqual) {
    const BattleScenario original;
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
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("\n    \"counts\": [0, 0, 0, 0, 0, 0, 0, 0],\n"), std::string::npos);
    EXPECT_NE(text.find("\"exactAttack\": [12250, 2.5, 0, 0, 0, 0, 0, 0, 0, 0],"),
              std::string::npos);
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
    EXPECT_EQ(text.find("\"renegade\""), text.rfind("\"renegade\"")); // the attacker's only
    EXPECT_EQ(text.find("\"monsterLevel\""), text.rfind("\"monsterLevel\""));
}

std::vector<std::filesystem::path> exampleFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TORVIK_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(BattleFileExamples, EveryExampleReadsAndSurvivesRewriting) {
    const std::vector<std::filesystem::path> files = exampleFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const BattleFileResult result = loadBattleFile(path, builtInEffectSettings());
        ASSERT_TRUE(result.scenario.has_value())
            << result.error.path << ": " << result.error.message;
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
    EXPECT_EQ(s.buildings.count(BuildingKind::Fortification, 3), 2);
    EXPECT_EQ(s.buildings.count(BuildingKind::Tower, 5), 1);
    EXPECT_EQ(s.buildings.count(BuildingKind::MagicTower, 4), 1);
    EXPECT_EQ(s.buildings.total(), 4);
    EXPECT_EQ(s.specialisation, 2);
}

} // namespace
