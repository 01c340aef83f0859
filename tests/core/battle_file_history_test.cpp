// The "history" key of battle files: written after the battle, read back to the same battles,
// refused with the key path when wrong, and absent from files that keep no history.

#include "battle_file/battle_file.h"
#include "scenario_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

using test::magic;
using test::setCounts;

// These tests go from battles to file text and back. The scenario built here departs from the
// start values in many kinds of field, among them terrain, levels, magic, a building and a
// stacking rule, so that a field lost on the way shows up as an inequality; the warrior count
// tells one battle from another. Two such battles with a time and a wave number form the history
// that is written and read again. The remaining tests parse hand-written text or check time
// strings directly.
BattleScenario battleWithWarriors(std::int32_t warriors) {
    BattleScenario scenario;
    scenario.terrain = 4;
    setCounts(scenario.attacker, {0, warriors, 0, 0, 0, 0, 0, 0});
    setCounts(scenario.defender, {0, 400, 0, 0, 0, 0, 0, 0});
    scenario.defender.faction = Faction::Ruins;
    scenario.defender.levels.fill(3);
    scenario.attacker.magic.add(magic(0, EffectTarget::Self, 0, EffectStat::Attack, 15));
    scenario.attacker.exactAttack[2] = 2.5;
    scenario.buildings.set(BuildingKind::MagicTower, 4, 1);
    scenario.settings.rules[1] = StackingRule::Max;
    return scenario;
}

// The entries differ in scenario, time and wave, so a swapped order or a mixed-up pair would fail
// the comparison.
std::vector<FoughtBattle> twoFoughtBattles() {
    return {{battleWithWarriors(100), "2026-12-15 20:10:35", 1},
            {battleWithWarriors(250), "2026-12-15 20:12:03", 2}};
}

TEST(BattleFileHistory, WrittenHistoryReadsBackToTheSameBattles) {
    const BattleScenario current = battleWithWarriors(300);
    const std::string text = writeBattleFile(current, twoFoughtBattles());
    const BattleFileResult read = parseBattleFile(text, builtInEffectSettings());
    ASSERT_TRUE(read.scenario) << read.error.path << ": " << read.error.message;
    EXPECT_EQ(*read.scenario, current);
    EXPECT_EQ(read.history, twoFoughtBattles());
    // Writing what was read must give the same text byte for byte, so loading and saving a file
    // does not alter it.
    EXPECT_EQ(writeBattleFile(*read.scenario, read.history), text);
}

TEST(BattleFileHistory, AFileWithoutHistoryIsWrittenAsBeforeAndReadsAnEmptyOne) {
    const BattleScenario current = battleWithWarriors(300);
    const std::string plain = writeBattleFile(current);
    EXPECT_EQ(plain.find("history"), std::string::npos);
    EXPECT_EQ(writeBattleFile(current, {}), plain);
    // The history is the last key: the battle's own keys stand as in a file without one.
    const std::string withHistory = writeBattleFile(current, twoFoughtBattles());
    // The closing bytes are cut off because a file with a history continues at this point with a
    // comma. The 15 characters compared below are exactly that comma, the line break, the indent
    // and the key with its colon.
    const std::string plainBody = plain.substr(0, plain.size() - 3); // without "\n}\n"
    EXPECT_EQ(withHistory.substr(0, plainBody.size()), plainBody);
    EXPECT_EQ(withHistory.substr(plainBody.size(), 15), ",\n  \"history\": ");
    const BattleFileResult read = parseBattleFile(plain, builtInEffectSettings());
    ASSERT_TRUE(read.scenario);
    EXPECT_TRUE(read.history.empty());
}

TEST(BattleFileHistory, AHistoryBattlesOmittedKeysTakeTheStartValues) {
    EffectSettings defaults = builtInEffectSettings();
    // A limit of its own makes these defaults recognisable. The file sets -10 in the same place of
    // its "lo" list, yet the history battle is expected with -20: it starts from the defaults
    // passed to the parser, not from the settings of the battle around it.
    defaults.limits[1] = {-20, 300};
    const BattleFileResult read = parseBattleFile(
        R"({"settings": {"lo": [-20, -10, 0, -90, -50, -100, -100, -100, -100, 0]},
            "history": [{"time": "2026-01-31 00:00:00", "wave": 10, "battle": {}}]})",
        defaults);
    ASSERT_TRUE(read.scenario) << read.error.path << ": " << read.error.message;
    ASSERT_EQ(read.history.size(), 1u);
    BattleScenario start;
    start.settings = defaults;
    EXPECT_EQ(read.history[0].scenario, start);
    EXPECT_EQ(read.history[0].wave, 10);
}

TEST(BattleFileHistory, AHundredBattlesAreKept) {
    std::string entries;
    // Fills the history exactly to its limit, with a comma before each entry but the first, as
    // JSON allows none after the last. Looking at the last entry afterwards shows that the end of
    // the list was read too.
    for (std::size_t i = 0; i < kMaxHistoryEntries; ++i) {
        entries += std::string(i == 0 ? "" : ",") +
                   R"({"time": "2026-12-15 20:10:35", "wave": 1, "battle": {"terrain": 2}})";
    }
    const BattleFileResult read = parseBattleFile("{\"history\": [" + entries + "]}", builtInEffectSettings());
    ASSERT_TRUE(read.scenario) << read.error.path << ": " << read.error.message;
    EXPECT_EQ(read.history.size(), kMaxHistoryEntries);
    EXPECT_EQ(read.history.back().scenario.terrain, 2);
}

TEST(BattleFileHistory, TimesMustBeRealClockReadings) {
    for (const char* good : {"2026-12-15 20:10:35", "1999-01-01 00:00:00", "2030-12-31 23:59:59",
                             "2028-02-29 12:00:00", "2000-02-29 12:00:00", "0001-01-01 00:00:00",
                             "2026-04-30 12:00:00"}) {
        EXPECT_TRUE(isHistoryTime(good)) << good;
    }
    for (const char* bad : {"", "2026-12-15T20:10:35", "2026-00-15 20:10:35", "2026-12-32 20:10:35",
                            "2026-12-15 24:00:00", "2026-12-15 20:60:00", "2026-12-15 20:10:60",
                            "2026-12-15 20:10:35 ", "2026-1a-15 20:10:35",
                            // Days a calendar does not have, and the year 0.
                            "2026-02-31 20:10:35", "2026-02-29 20:10:35", "1900-02-29 20:10:35",
                            "2026-04-31 20:10:35", "2026-06-31 20:10:35", "2026-09-31 20:10:35",
                            "2026-11-31 20:10:35", "0000-12-15 20:10:35"}) {
        EXPECT_FALSE(isHistoryTime(bad)) << bad;
    }
}

} // namespace
} // namespace torvik
