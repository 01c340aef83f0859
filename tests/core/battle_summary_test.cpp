// The one-line summary of a fought battle: for every way a battle ends, the winner, the rounds
// and both sides' losses in per cent and money, as the report and its figures give them.

#include "battle_file/battle_file.h"
#include "calculator/battle_history.h"
#include "calculator/battle_summary.h"
#include "scenario_builders.h"
#include "text/file_io.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

struct SummaryCase {
    const char* battle; // a golden battle, one for each outcome line of the report
    const char* line;
};

class BattleSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(BattleSummary, NamesTheWinnerTheRoundsAndBothLosses) {
    const std::string path =
        std::string(TORVIK_TEST_DATA_DIR) + "/golden/" + GetParam().battle + ".json";
    const BattleFileResult parsed = loadBattleFile(path, builtInEffectSettings());
    ASSERT_TRUE(parsed.scenario) << path;
    EXPECT_EQ(battleSummaryLine(playBattle(*parsed.scenario)), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, BattleSummary,
    ::testing::Values(
        SummaryCase{"tired-armies",
                    "Защитник победил за 20 раундов: потери атакующего 41,3 % (235'420), "
                    "защитника 18,9 % (129'230). Атакующие войска устали от длительной "
                    "битвы и отступили"},
        SummaryCase{"attacker-dies",
                    "Защитник победил за 1 раунд: потери атакующего 100,0 % (234'100), "
                    "защитника 4,6 % (122'371). Атакующая армия мертва"},
        SummaryCase{"attacker-retreats",
                    "Защитник победил за 1 раунд: потери атакующего 82,8 % (1'883'047), "
                    "защитника 25,0 % (1'082'688). Атакующая армия отступив проиграла бой"},
        SummaryCase{"defender-retreats-and-loses",
                    "Атакующий победил за 1 раунд: потери атакующего 6,2 % "
                    "(414'568), защитника 91,6 % (2'830'396). Защищающаяся "
                    "армия отступила и проиграла бой"},
        SummaryCase{"defender-retreats-and-wins",
                    "Защитник победил за 1 раунд: потери атакующего 79,1 % "
                    "(1'150'963), защитника 86,2 % (1'332'679). Атакующая армия "
                    "отступив проиграла бой. Защищающаяся армия отступила и "
                    "выиграла бой"},
        SummaryCase{"defender-dies-and-loses",
                    "Атакующий победил за 1 раунд: потери атакующего 0,5 % (49'350), "
                    "защитника 100,0 % (325'870). Защищающаяся армия мертва и "
                    "проиграла бой"},
        SummaryCase{"both-armies-die",
                    "Защитник победил за 1 раунд: потери атакующего 100,0 % (101'300), "
                    "защитника 100,0 % (101'300). Атакующая армия мертва. Защищающаяся "
                    "армия мертва и выиграла бой"}),
    [](const ::testing::TestParamInfo<SummaryCase>& param) {
        std::string name = param.param.battle;
        std::erase(name, '-');
        return name;
    });

// A report without a battle (the preamble alone) has no outcome lines.
TEST(BattleSummary, APreambleHasNoOutcomeLines) {
    EXPECT_TRUE(reportOutcomeLines({}).empty());
    EXPECT_TRUE(reportOutcomeLines({"Расчет боя", "", "Террайн: Священная земля"}).empty());
}

// An empty army meets one it cannot harm: the report has no outcome line and both sides Won.
TEST(BattleSummary, ABattleWithoutAWinnerSaysSo) {
    BattleScenario scenario;
    test::setCounts(scenario.defender, {0, 100, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(battleSummaryLine(playBattle(scenario)),
              "Бой без победителя, 1 раунд: потери атакующего 0,0 % (0), защитника 0,0 % (0)");
}

TEST(BattleSummary, RoundsAreCountedAsRussianSaysThem) {
    const std::pair<int, const char*> cases[] = {{1, "раунд"},    {2, "раунда"},    {4, "раунда"},
                                                 {5, "раундов"},  {11, "раундов"},  {12, "раундов"},
                                                 {14, "раундов"}, {20, "раундов"},  {21, "раунд"},
                                                 {22, "раунда"},  {111, "раундов"}, {0, "раундов"}};
    for (const auto& [count, word] : cases) {
        EXPECT_EQ(roundWord(count), word) << count;
    }
}

// The window's report view finds the battle it shows by its report: the newest such entry.
TEST(BattleSummary, TheHistoryFindsTheBattleAReportShows) {
    BattleScenario small;
    test::setCounts(small.attacker, {0, 500, 0, 0, 0, 0, 0, 0});
    test::setCounts(small.defender, {0, 400, 0, 0, 0, 0, 0, 0});
    BattleScenario large = small;
    large.attacker.counts[1] = 900;
    BattleHistory history;
    history.add({small, "2026-12-15 20:10:35", 1});
    history.add({large, "2026-12-15 20:11:00", 2});
    history.add({small, "2026-12-15 20:12:00", 3});

    const HistoryEntry* shown = history.entryWithReport(playBattle(large).report.text());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->battle.wave, 2);
    EXPECT_EQ(history.entryWithReport(playBattle(small).report.text())->battle.wave, 3);
    EXPECT_EQ(history.entryWithReport("Расчет боя\n"), nullptr);
}

} // namespace
} // namespace torvik
