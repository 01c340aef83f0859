// Whole reports of battles kept in tests/core/data/golden: one battle for each way a battle can
// end. Each report was checked by hand against the game's rules when it was recorded; any
// change to a figure, a line or the order of lines shows here.

#include "battle_file/battle_file.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"
#include "text/file_io.h"

#include <gtest/gtest.h>

#include <string>

namespace torvik {
namespace {

// TORVIK_TEST_DATA_DIR has to be defined by the build as a string literal.
const std::string kGoldenDir = std::string(TORVIK_TEST_DATA_DIR) + "/golden/";

// The name is the shared stem of two files: the .json battle to fight and the .txt report expected
// from it.
struct GoldenCase {
    const char* name;
    const char* lastOutcomeLine;
};

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesTheRecordedReport) {
    const std::string base = kGoldenDir + GetParam().name;
    const std::optional<std::string> json = readFileBytes(base + ".json");
    const std::optional<std::string> expected = readFileBytes(base + ".txt");
    // Both files must be there before they are dereferenced; the message gives the stem that
    // failed.
    ASSERT_TRUE(json && expected) << base;
    const BattleFileResult parsed = parseBattleFile(*json, builtInEffectSettings());
    // A parse failure stops here with its path and message, before the missing scenario could be
    // used.
    ASSERT_TRUE(parsed.scenario) << parsed.error.path << ": " << parsed.error.message;

    Report report;
    fightBattle(*parsed.scenario, report);
    EXPECT_EQ(report.text(), *expected);
    // The line breaks on both sides demand a whole line. This ties each case to its ending, even
    // if the recorded text were replaced by another battle's.
    EXPECT_NE(report.text().find(std::string("\n") + GetParam().lastOutcomeLine + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GoldenReport,
    ::testing::Values(
        GoldenCase{"tired-armies", "Атакующие войска устали от длительной битвы и отступили"},
        GoldenCase{"attacker-dies", "Атакующая армия мертва"},
        GoldenCase{"attacker-retreats", "Атакующая армия отступив проиграла бой"},
        GoldenCase{"defender-retreats-and-loses", "Защищающаяся армия отступила и проиграла бой"},
        GoldenCase{"defender-retreats-and-wins", "Защищающаяся армия отступила и выиграла бой"},
        GoldenCase{"defender-dies-and-loses", "Защищающаяся армия мертва и проиграла бой"},
        GoldenCase{"both-armies-die", "Защищающаяся армия мертва и выиграла бой"}),
    [](const ::testing::TestParamInfo<GoldenCase>& param) {
        // GoogleTest allows only letters, digits and underscores in case names, so "tired-armies"
        // becomes "tired_armies".
        std::string name = param.param.name;
        for (char& c : name) {
            c = c == '-' ? '_' : c;
        }
        return name;
    });

// Fights one battle twice, with a report and with null in its place, since writing the report must
// not affect the figures.
TEST(GoldenReport, QuietBattleGivesTheSameResultAsTheReportedOne) {
    const std::optional<std::string> json = readFileBytes(kGoldenDir + "defender-retreats-and-wins.json");
    ASSERT_TRUE(json);
    // The scenario is copied out before the temporary parse result is destroyed.
    const BattleScenario scenario = *parseBattleFile(*json, builtInEffectSettings()).scenario;
    Report report;
    const BattleResult reported = fightBattle(scenario, report);
    // Takes preparation, context and fight as separate steps, because fightBattle is called with a
    // report.
    const BattleResult quiet = runBattle(prepareBattle(scenario, nullptr), makeBattleContext(scenario), nullptr);
    EXPECT_EQ(quiet.survivors, reported.survivors);
    EXPECT_EQ(quiet.lossValue, reported.lossValue);
    EXPECT_EQ(quiet.outcome, reported.outcome);
}

} // namespace
} // namespace torvik
