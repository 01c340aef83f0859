// torvik-battle diff: the differences of two battle files, as text and as JSON, and refusals
// as the other commands give them.

#include "battle_file/battle_file.h"
#include "calculator/battle_comparison.h"
#include "cli_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace torvik {
namespace {

using test::CliRun;
using test::CommandLine;

// The two battles differ in exactly two inputs: the second attacker count, 500 against 900, and
// the terrain, left out here and 4 in the other. A terrain that is left out shows in the output as
// "Священная земля".
const char* kFewer = R"({"attacker": {"counts": [0, 500, 0, 0, 300, 0, 0, 0]},
                         "defender": {"faction": 2, "counts": [0, 400, 0, 0, 0, 0, 0, 0]}})";
const char* kMore = R"({"attacker": {"counts": [0, 900, 0, 0, 300, 0, 0, 0]},
                        "defender": {"faction": 2, "counts": [0, 400, 0, 0, 0, 0, 0, 0]},
                        "terrain": 4})";

// Works out the expected differences without the command: it parses both texts, plays both battles
// and compares the scenarios together with their figures. The tests therefore need no battle
// results written into them. A text that does not parse makes value() throw, which fails the
// calling test.
BattleComparison expectedComparison(const char* first, const char* second) {
    const BattleScenario a = parseBattleFile(first, builtInEffectSettings()).scenario.value();
    const BattleScenario b = parseBattleFile(second, builtInEffectSettings()).scenario.value();
    return compareBattles(a, playBattle(a).figures, b, playBattle(b).figures);
}

TEST_F(CommandLine, DiffPrintsInputsThenResultsOneLineEach) {
    const CliRun result = run("diff " + write("fewer.json", kFewer) + " " + write("more.json", kMore));
    EXPECT_EQ(result.status, 0) << result.err;
    // A successful diff leaves standard error empty, even when the battles differ, and differing
    // battles do not change the exit status.
    EXPECT_EQ(result.err, "");
    const BattleComparison comparison = expectedComparison(kFewer, kMore);
    // Exactly the two known inputs must differ, and at least one result must, otherwise the loop
    // below would add nothing and the results section would go unchecked.
    ASSERT_EQ(comparison.inputs.size(), 2u);
    ASSERT_FALSE(comparison.results.empty());
    // The input lines are written out in full to fix their wording and order, terrain before the
    // armies, with the first file's value left of the arrow. The result lines are built from the
    // comparison, so only their layout is fixed here.
    std::string expected = "Входные данные:\n"
                           "  Террайн: Священная земля → Горы\n"
                           "  Атакующий: воин, количество: 500 → 900\n"
                           "Результаты:\n";
    for (const Difference& difference : comparison.results) {
        expected += "  " + difference.label + ": " + difference.first + " → " + difference.second + "\n";
    }
    EXPECT_EQ(result.out, expected);
}

TEST_F(CommandLine, DiffOfOneBattleWithItselfSaysThereIsNoDifference) {
    const std::string file = write("fewer.json", kFewer);
    const CliRun result = run("diff " + file + " " + file);
    EXPECT_EQ(result.status, 0);
    // Both headings are printed even when there is nothing under them, with a line that says so.
    EXPECT_EQ(result.out, "Входные данные:\n  различий нет\nРезультаты:\n  различий нет\n");
}

// Values are compared as numbers: exact values a rounded text would show alike differ, -0 and 0
// do not.
TEST_F(CommandLine, DiffComparesExactValuesAsNumbers) {
    // Writes a battle file whose first exact attack value is the given text and whose other values
    // are zero. The value is passed as text so that the file holds precisely those digits.
    const auto exact = [this](const char* name, const char* value) {
        return write(name, std::string(R"({"attacker": {"exactAttack": [)") + value + ", 0, 0, 0, 0, 0, 0, 0, 0, 0]}}");
    };
    // The file says ...999 but the output says ...998: near ten million neighbouring doubles lie
    // about 0.0000000019 apart, and the number is printed with just enough digits to read back as
    // the same double. Rounded to fewer digits, both sides would read 9999999.
    EXPECT_EQ(run("diff " + exact("a.json", "9999998.999999999") + " " + exact("b.json", "9999999")).out,
              "Входные данные:\n  Атакующий: точная атака, носильщик: 9999998.999999998 → 9999999\n"
              "Результаты:\n  различий нет\n");
    // These two are neighbouring doubles, the smallest difference there can be at this size, and
    // it still has to be reported.
    EXPECT_EQ(run("diff " + exact("c.json", "0.1") + " " + exact("d.json", "0.10000000000000002")).out,
              "Входные данные:\n  Атакующий: точная атака, носильщик: 0.1 → 0.10000000000000002\n"
              "Результаты:\n  различий нет\n");
    // Negative zero and zero compare equal as numbers although their bits and their written forms
    // differ, so a comparison of texts or bytes would report a difference here.
    EXPECT_EQ(run("diff " + exact("e.json", "-0.0") + " " + exact("f.json", "0")).out,
              "Входные данные:\n  различий нет\nРезультаты:\n  различий нет\n");
}

TEST_F(CommandLine, DiffJsonListsTheSameDifferencesWithTheirKeys) {
    const CliRun result =
        run("diff " + write("fewer.json", kFewer) + " " + write("more.json", kMore) + " --json");
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    const BattleComparison comparison = expectedComparison(kFewer, kMore);
    // The sizes are asserted before anything is indexed, so the lines below cannot reach past the
    // end of either list.
    ASSERT_EQ(json.at("inputs").size(), comparison.inputs.size());
    ASSERT_EQ(json.at("results").size(), comparison.results.size());
    // Index 1, because the terrain comes first. The key is the path of the value in the battle
    // file, with counts numbered from 0.
    EXPECT_EQ(json["inputs"][1]["key"], "attacker.counts[1]");
    EXPECT_EQ(json["inputs"][1]["label"], "Атакующий: воин, количество");
    // The values are strings, not JSON numbers, as in the text output.
    EXPECT_EQ(json["inputs"][1]["first"], "500");
    EXPECT_EQ(json["inputs"][1]["second"], "900");
    for (std::size_t i = 0; i < comparison.results.size(); ++i) {
        EXPECT_EQ(json["results"][i]["key"], comparison.results[i].key);
        EXPECT_EQ(json["results"][i]["second"], comparison.results[i].second);
    }
}

TEST_F(CommandLine, DiffIgnoresAKeptHistory) {
    const BattleScenario fewer = parseBattleFile(kFewer, builtInEffectSettings()).scenario.value();
    const BattleScenario more = parseBattleFile(kMore, builtInEffectSettings()).scenario.value();
    // The history entry holds the other battle, with 900 in place of 500 and another terrain. If
    // diff took anything from the history, those inputs would show up as differences.
    const std::string withHistory =
        write("with-history.json", writeBattleFile(fewer, {{more, "2026-12-15 20:10:35", 1}}));
    const std::string plain = write("plain.json", writeBattleFile(fewer));
    const CliRun result = run("diff " + withHistory + " " + plain);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Входные данные:\n  различий нет\nРезультаты:\n  различий нет\n");
    // and the battle command plays the file's own battle, as without the history
    EXPECT_EQ(run("battle " + withHistory).out, run("battle " + plain).out);
}

TEST_F(CommandLine, DiffRefusesAnUnreadableOrBadSecondFileNamingIt) {
    const std::string good = write("fewer.json", kFewer);
    // The path is put in single quotes because the arguments go through a shell.
    const CliRun missing = run("diff " + good + " '" + (dir_ / "nothing.json").string() + "'");
    test::expectOneRefusalLine(missing);
    EXPECT_NE(missing.err.find("nothing.json"), std::string::npos) << missing.err;

    // This file is sound JSON with a value out of range, so the message has to give the file, the
    // field and the allowed range, 0 to 8.
    const CliRun bad = run("diff " + good + " " + write("bad.json", R"({"terrain": 9})"));
    test::expectOneRefusalLine(bad);
    EXPECT_NE(bad.err.find("bad.json: terrain: ожидалось целое число от 0 до 8"), std::string::npos)
        << bad.err;

    // A fault in the first file is named just the same, even though the second one is good.
    const CliRun badFirst = run("diff " + write("broken.json", "{") + " " + good);
    test::expectOneRefusalLine(badFirst);
    EXPECT_NE(badFirst.err.find("broken.json"), std::string::npos) << badFirst.err;
}

TEST_F(CommandLine, DiffNeedsExactlyTwoFilesAndNoSearchOptions) {
    const std::string good = write("fewer.json", kFewer);
    // One file, three files, and two files with an option that belongs to the optimiser.
    for (const std::string& arguments :
         {"diff " + good, "diff " + good + " " + good + " " + good, "diff " + good + " " + good + " --side attacker"}) {
        const CliRun result = run(arguments);
        // A wrong command line also ends with status 2, but unlike a bad file it brings the usage
        // text on standard error.
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_NE(result.err.find("usage: torvik-battle"), std::string::npos) << arguments;
    }
    EXPECT_NE(run("diff " + good).err.find("для diff нужны два файла боя"), std::string::npos);
}

TEST_F(CommandLine, HelpNamesTheDiffCommand) {
    EXPECT_NE(run("--help").out.find("torvik-battle diff FILE FILE [--config PATH] [--json]"), std::string::npos);
}

} // namespace
} // namespace torvik
