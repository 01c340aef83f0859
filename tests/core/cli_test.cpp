// torvik-battle as a player's script sees it: exit status, standard output and standard error.

#include "cli_test_support.h"
#include "magic/config_file.h"
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace torvik {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::CommandLine;

// Runs the battle and optimise commands, the help and the version, and checks exit status and both
// output streams. Reports are compared with stored texts in the golden folder, where a battle file
// and its expected report share a name; JSON output is checked against the same texts or against a
// second run in text form. Refused input must give status 2, and the tests that look at its
// message search for the key or option at fault.
const std::string kGolden = std::string(TORVIK_TEST_DATA_DIR) + "/golden/";

TEST_F(CommandLine, BattlePrintsTheReportExactly) {
    const CliRun result = run("battle '" + kGolden + "attacker-dies.json'");
    EXPECT_EQ(result.status, 0);
    // The fallback is a text no report consists of, so an unreadable golden file fails the test
    // even if the program printed nothing.
    EXPECT_EQ(result.out, readFileBytes(kGolden + "attacker-dies.txt").value_or("?"));
    EXPECT_EQ(result.err, "");
}

TEST_F(CommandLine, JsonSummaryCarriesEveryKeyPerSide) {
    const CliRun result = run("battle '" + kGolden + "defender-retreats-and-wins.json' --json");
    ASSERT_EQ(result.status, 0);
    const nlohmann::json json = nlohmann::json::parse(result.out);
    const std::string text = readFileBytes(kGolden + "defender-retreats-and-wins.txt").value_or("");
    std::string joined;
    // The report lines are stored without line ends; adding one after each, the last included,
    // must rebuild the text report byte for byte.
    for (const auto& line : json.at("report")) {
        joined += line.get<std::string>() + "\n";
    }
    EXPECT_EQ(joined, text);
    for (const char* key : {"survivors", "outcome", "survivorValue", "lossValue", "armyValue"}) {
        EXPECT_TRUE(json.at(key).contains("attacker") && json.at(key).contains("defender")) << key;
    }
    EXPECT_EQ(json["outcome"]["attacker"], 2);
    EXPECT_EQ(json["outcome"]["defender"], 1);
    EXPECT_EQ(json["survivors"]["attacker"].size(), 8u);
    // The loss value is the army value less the survivors' value rounded up.
    EXPECT_EQ(json["lossValue"]["defender"].get<double>(),
              json["armyValue"]["defender"].get<double>() - json["survivorValue"]["defender"].get<double>());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RefusedCase {
    const char* name;
    const char* json;
    const char* expectedInMessage;
};

class RefusedBattleFile : public CommandLine, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBattleFile, ExitsWithTwoAndOneLineNamingFileAndKey) {
    const std::string file = write("battle.json", GetParam().json);
    const CliRun result = run("battle " + file);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // This has to come before the next check: for an empty text size() - 1 wraps round to npos,
    // which is also what find returns, and the comparison would pass.
    ASSERT_FALSE(result.err.empty());
    // The first line end must be the last character, which means exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find("battle.json"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(GetParam().expectedInMessage), std::string::npos) << result.err;
}

// The last case lacks its closing brace, so there is no key to name and the message is only
// searched for the word JSON.
INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedBattleFile,
    ::testing::Values(RefusedCase{"CountOutOfRange", R"({"attacker": {"counts": [0, 0, 0, 12000000, 0, 0, 0, 0]}})",
                                  "attacker.counts[3]"},
                      RefusedCase{"UnknownKey", R"({"defender": {"colour": 1}})", "defender.colour"},
                      RefusedCase{"WrongType", R"({"terrain": "Горы"})", "terrain"},
                      RefusedCase{"NotJson", "{\"terrain\": 3", "JSON"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

TEST_F(CommandLine, MissingFileAndBadArgumentsAreRefused) {
    EXPECT_EQ(run("battle '" + (dir_ / "nothing.json").string() + "'").status, 2);
    EXPECT_EQ(run("fight x.json").status, 2);
    EXPECT_EQ(run("battle").status, 2);
    const CliRun noSide = run("optimise '" + kGolden + "attacker-dies.json'");
    EXPECT_EQ(noSide.status, 2);
    EXPECT_NE(noSide.err.find("--side"), std::string::npos);
}

TEST_F(CommandLine, ConfigFileLimitsApply) {
    // The magic's amount of 50 appears as 50% in the first run; the second run's config caps the
    // same effect at 10.
    const std::string battle = write("terror.json", R"({"terrain": 7,
        "attacker": {"counts": [0, 100, 0, 0, 0, 0, 0, 0],
                     "magic": [{"terrain": 0, "target": 3, "unitClass": 0, "stat": 7, "negative": 0, "amount": 50, "absolute": 0}]},
        "defender": {"faction": 1, "counts": [0, 100, 0, 0, 0, 0, 0, 0]}})");
    ConfigValues values;
    // Limits are kept in a stored form, so the range 0 to 10 goes through toStored first. The
    // other values stay as ConfigValues sets them up.
    values.defaults.limits[kindIndex(EffectKind::Terror)] = toStored(EffectKind::Terror, {0, 10});
    const std::string config = write("Config.ini", formatConfig(values));

    const CliRun defaults = run("battle " + battle);
    // The line ends on both sides make this match a whole line, so a longer number ending in 50%
    // would not do.
    EXPECT_NE(defaults.out.find("\n50% войск противника не участвует в бою\n"), std::string::npos);
    const CliRun limited = run("battle " + battle + " --config " + config);
    EXPECT_EQ(limited.status, 0);
    EXPECT_NE(limited.out.find("\n10% войск противника не участвует в бою\n"), std::string::npos);
    // A config file that was asked for but is missing is refused; the battle does not fall back on
    // the defaults.
    EXPECT_EQ(run("battle " + battle + " --config '" + (dir_ / "missing.ini").string() + "'").status, 2);
}

TEST_F(CommandLine, OptimisePrintsCountsThenTheOptimisedBattle) {
    const CliRun result = run("optimise '" + kGolden + "defender-retreats-and-wins.json' --side attacker --step 100");
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.out.rfind("counts: ", 0), 0u);
    const std::size_t firstLineEnd = result.out.find('\n');
    const std::string heading = "Расчет боя\n";
    // Both substr and size() count bytes, so the Cyrillic heading is compared whole.
    EXPECT_EQ(result.out.substr(firstLineEnd + 1, heading.size()), heading);

    // This run leaves out --step while the first one gave 100, so the comparison of counts below
    // also needs the default step to lead to the same army.
    const CliRun json = run("optimise '" + kGolden + "defender-retreats-and-wins.json' --side attacker --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json summary = nlohmann::json::parse(json.out);
    EXPECT_EQ(summary.at("counts").size(), 8u);
    EXPECT_EQ(summary.at("start").size(), 8u);
    EXPECT_GT(summary.at("battles").get<int>(), 0);
    EXPECT_TRUE(summary.at("scores").contains("enemyLoss"));
    std::string counts = "counts:";
    for (const auto& count : summary["counts"]) {
        counts += " " + std::to_string(count.get<int>());
    }
    EXPECT_EQ(result.out.substr(0, firstLineEnd), counts);
}

TEST_F(CommandLine, OptimiseRefusesAStepThatCannotEndTheSearch) {
    // The search's passes use steps of 10000, 1000, 100, 10 and 1 and end when the step asked for
    // is reached. 20 is none of these, so it must be refused before the search starts.
    const CliRun result = run("optimise '" + kGolden + "attacker-dies.json' --side defender --step 20");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("--step"), std::string::npos);
}

TEST_F(CommandLine, HugeNumbersMeetTheOptionsOwnRange) {
    // Beyond 64 bits the value is refused by the option's range, which the message names.
    const std::string battle = "optimise '" + kGolden + "attacker-dies.json' --side defender ";
    const CliRun threads = run(battle + "--threads 99999999999999999999");
    EXPECT_EQ(threads.status, 2);
    EXPECT_NE(threads.err.find("--threads"), std::string::npos) << threads.err;
    // 256 is the upper end of the range for --threads; finding it shows that the range refused the
    // value, not the number parser.
    EXPECT_NE(threads.err.find("256"), std::string::npos) << threads.err;
    const CliRun minimum = run(battle + "--minimum -99999999999999999999");
    EXPECT_EQ(minimum.status, 2);
    EXPECT_NE(minimum.err.find("9999999"), std::string::npos) << minimum.err;
    // What is no number at all stays refused as such.
    const CliRun text = run(battle + "--max-seconds 12x");
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("--max-seconds"), std::string::npos) << text.err;
}

TEST_F(CommandLine, HelpAndVersionAnswerOnStandardOutputAndSucceed) {
    const CliRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: torvik-battle battle FILE", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    // The expected version is read from version.txt beside the examples folder, so a new version
    // needs no change here.
    std::string version = readFileBytes(fs::path(TORVIK_EXAMPLES_DIR) / ".." / "version.txt").value_or("?");
    // Cuts the line ends off the file's text. If it held nothing else, npos + 1 wraps to 0 and the
    // text becomes empty.
    version.erase(version.find_last_not_of("\r\n") + 1);
    const CliRun shown = run("--version");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "torvik-battle " + version + "\n");
    // With a command they are no longer alone: an unknown option as before.
    EXPECT_EQ(run("battle x.json --version").status, 2);
}

} // namespace
} // namespace torvik
