// torvik-battle threshold: the table as text and as JSON, and the arguments it refuses.

#include "battle_file/battle_file.h"
#include "calculator/threshold_text.h"
#include "calculator/victory_threshold.h"
#include "cli_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace torvik {
namespace {

using test::CliRun;
using test::CommandLine;

// Compares what the threshold command prints with what the library's own search finds for the same
// example file and side. The text form must equal the library's text exactly, and the JSON form is
// checked slot by slot against the found values. Further tests cover a battle that no count wins,
// which must give null, and arguments refused with status 2.
const std::string kExamples = std::string(TORVIK_EXAMPLES_DIR) + "/";

// Uses the built-in effect settings, to match program runs that name no config file. A file that
// fails to load is recorded as a failure, and the search goes on with an empty scenario: ASSERT
// cannot be used in a function that returns a value.
VictoryThreshold thresholdOf(const std::string& example, Side side) {
    BattleFileResult parsed = loadBattleFile(kExamples + example, builtInEffectSettings());
    EXPECT_TRUE(parsed.scenario);
    return findVictoryThreshold(parsed.scenario.value_or(BattleScenario{}), side);
}

TEST_F(CommandLine, ThresholdPrintsTheTableTheWindowShows) {
    const CliRun result = run("threshold '" + kExamples + "minimal.json' --side attacker");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, thresholdText(thresholdOf("minimal.json", Side::Attacker)));
    // The comparison above uses the same text function for its expected side, so it could not
    // notice changed wording. These checks pin the wording itself.
    EXPECT_EQ(result.out.rfind("Что нужно для победы: атакующий\n", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("\n2 воин: сейчас 500, нужно "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nвся армия: нужно "), std::string::npos) << result.out;
}

TEST_F(CommandLine, ThresholdJsonListsTheSlotsAMonsterArmyHas) {
    const CliRun result = run("threshold '" + kExamples + "monsters.json' --side defender --json");
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    const VictoryThreshold threshold = thresholdOf("monsters.json", Side::Defender);
    EXPECT_EQ(json.at("side"), "defender");
    EXPECT_EQ(json.at("winsNow"), threshold.winsNow);
    // Position in the JSON list, which moves on only for slots that can hold troops. If slots 1
    // and 4 did, entries 0 and 1 would carry the slot numbers 1 and 4.
    std::size_t listed = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        const SlotThreshold& slot = threshold.slots[k];
        if (!slot.holdsTroops) {
            continue;
        }
        const nlohmann::json& entry = json.at("slots").at(listed++);
        EXPECT_EQ(entry.at("slot"), k + 1);
        EXPECT_EQ(entry.at("count"), slot.count);
        // Value and costs are compared only for an answer that was found; where no count wins, the
        // JSON carries null instead of numbers.
        ASSERT_EQ(slot.answer.status, ThresholdStatus::Found);
        EXPECT_EQ(entry.at("needed"), slot.answer.value);
        // Exact equality is meant: the number must be written with enough digits to read back as
        // the same double.
        EXPECT_EQ(entry.at("cost").get<double>(), slot.answer.cost);
        EXPECT_EQ(entry.at("enemyLossValue").get<double>(), slot.answer.enemyLossValue);
    }
    EXPECT_EQ(json.at("slots").size(), listed);
    // Makes sure the example really leaves out a slot; otherwise the skipping above would go
    // untested.
    EXPECT_LT(listed, std::size_t{kSlotCount});
    EXPECT_EQ(json.at("percent").at("needed"), threshold.percent.value);
}

TEST_F(CommandLine, ThresholdJsonGivesNullWhereNoCountWins) {
    // No defender is given, and the attacker has units in its second slot only.
    const std::string battle =
        write("empty-defender.json", R"({"attacker": {"counts": [0, 100, 0, 0, 0, 0, 0, 0]}})");
    const CliRun result = run("threshold " + battle + " --side attacker --json");
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json.at("winsNow"), false);
    // Slots with a count of 0 are listed too, so the list has eight entries although one slot has
    // units.
    ASSERT_EQ(json.at("slots").size(), 8u);
    for (const nlohmann::json& slot : json.at("slots")) {
        EXPECT_TRUE(slot.at("needed").is_null() && slot.at("cost").is_null() &&
                    slot.at("enemyLossValue").is_null());
    }
    EXPECT_TRUE(json.at("percent").at("needed").is_null());
    const CliRun text = run("threshold " + battle + " --side attacker");
    EXPECT_NE(text.out.find("1 носильщик: сейчас 0, нужно недостижимо\n"), std::string::npos)
        << text.out;
}

// The arguments start with the command, and the test puts the file after them. The name serves as
// the test's name and must be unique.
struct RefusedArguments {
    const char* name;
    const char* arguments;
    const char* expectedInMessage;
};

class RefusedThreshold : public CommandLine,
                         public ::testing::WithParamInterface<RefusedArguments> {};

TEST_P(RefusedThreshold, ExitsWithTwoAndSaysWhy) {
    const CliRun result =
        run(std::string(GetParam().arguments) + " '" + kExamples + "minimal.json'");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().expectedInMessage), std::string::npos) << result.err;
}

// The example file itself is accepted by the first test, so a refusal here comes from the
// arguments.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedThreshold,
    ::testing::Values(RefusedArguments{"NoSide", "threshold", "для threshold нужен параметр --side"},
                      RefusedArguments{"WrongSide", "threshold --side both",
                                       "--side: ожидалось attacker или defender"},
                      RefusedArguments{"OptimiserOption", "threshold --side attacker --step 10",
                                       "параметр --step не относится к команде threshold"},
                      RefusedArguments{"FormatOfAnotherCommand",
                                       "threshold --side attacker --format html",
                                       "параметр --format не относится к команде threshold"},
                      RefusedArguments{"SideForTheBattle", "battle --side attacker",
                                       "параметр --side не относится к команде battle"},
                      RefusedArguments{"UnknownFormat", "battle --format pdf",
                                       "--format: ожидалось text, markdown, bbcode, html или line"},
                      RefusedArguments{"FormatAndJson", "battle --format html --json",
                                       "--json и --format нельзя задавать вместе"}),
    [](const ::testing::TestParamInfo<RefusedArguments>& param) {
        return std::string(param.param.name);
    });

} // namespace
} // namespace torvik
