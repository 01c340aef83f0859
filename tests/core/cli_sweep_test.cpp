// torvik-battle sweep: each cell of --json is what `battle --json` says of the battle file with
// the cell's inputs written in; --csv and the table carry the same cells; refused axes say what
// is wrong.

#include "cli_test_support.h"
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace torvik {
namespace {

using test::CliRun;
using test::CommandLine;

// Runs the sweep command on one fortress battle and checks its outputs against each other and
// against single battles. Each JSON cell is compared with a battle run on a copy of the file that
// holds the cell's inputs; the CSV and the table are then held against the JSON. A table of bad
// arguments covers the refusals, and another test compares the map across thread counts.
const std::string kFortress = std::string(TORVIK_EXAMPLES_DIR) + "/knight-storms-elf-fortress.json";
// The single quotes keep the shell from reading the brackets as a pattern. The x axis takes 0,
// 1000 and 2000; the y axis names no step and takes 0 and 1, which makes 3 * 2 = 6 cells.
const std::string kGrid = " --x 'attacker.counts[3]=0:2000:1000' --y 'buildings.tower[4]=0:1'";

// A line end at the close of the text adds no empty entry, so the size can be compared with the
// number of cells plus a heading.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(CommandLine, SweepJsonCellsAreTheBattlesOfTheFileWithTheirInputsWrittenIn) {
    const CliRun sweep = run("sweep '" + kFortress + "'" + kGrid + " --json");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(sweep.err, "");
    const nlohmann::json cells = nlohmann::json::parse(sweep.out).at("cells");
    ASSERT_EQ(cells.size(), 6u);
    const nlohmann::json file = nlohmann::json::parse(readFileBytes(kFortress).value_or(""));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const nlohmann::json& cell = cells[i];
        // Row after row: x runs fastest.
        EXPECT_EQ(cell.at("inputs").at("attacker.counts[3]"), 1000 * (i % 3));
        // Integer division by the length of the x axis: cell 4 has x = 1000 * (4 % 3) = 1000 and y
        // = 4 / 3 = 1.
        EXPECT_EQ(cell.at("inputs").at("buildings.tower[4]"), i / 3);
        // Starts from the untouched file, so no input of an earlier cell carries over.
        nlohmann::json changed = file;
        changed["attacker"]["counts"][3] = cell.at("inputs").at("attacker.counts[3]");
        changed["buildings"]["tower"][4] = cell.at("inputs").at("buildings.tower[4]");
        // The path comes back from write already in quotes. Each cell may overwrite cell.json
        // because run returns only after the program has ended.
        const CliRun battle = run("battle " + write("cell.json", changed.dump()) + " --json");
        ASSERT_EQ(battle.status, 0) << battle.err;
        const nlohmann::json whole = nlohmann::json::parse(battle.out);
        for (const char* key : {"outcome", "lossValue", "armyValue"}) {
            EXPECT_EQ(cell.at(key), whole.at(key)) << "cell " << i << ", " << key;
        }
        for (const char* side : {"attacker", "defender"}) {
            // The percentage is worked out here from the battle's two values, and the comparison
            // allows for rounding in the last bits. Both armies need a value above zero: 0 / 0
            // would give NaN, which equals nothing.
            EXPECT_DOUBLE_EQ(cell.at("lossPercent").at(side).get<double>(),
                             whole.at("lossValue").at(side).get<double>() /
                                 whole.at("armyValue").at(side).get<double>() * 100);
        }
        EXPECT_GE(cell.at("rounds").get<int>(), 1);
    }
}

TEST_F(CommandLine, SweepPrintsTheSameMapOnAnyNumberOfThreads) {
    // Ten values by six give 60 cells, more than the largest number of threads tried.
    const std::string grid = " --x 'defender.counts[1]=0:9000:1000' --y 'attacker.retreat=50:100:10' --csv";
    const CliRun one = run("sweep '" + kFortress + "'" + grid + " --threads 1");
    ASSERT_EQ(one.status, 0) << one.err;
    for (const char* threads : {"2", "8"}) {
        const CliRun many = run("sweep '" + kFortress + "'" + grid + " --threads " + threads);
        EXPECT_EQ(many.status, 0) << many.err;
        EXPECT_EQ(many.out, one.out) << threads << " threads";
    }
}

TEST_F(CommandLine, SweepCsvAndTableCarryTheCellsOfTheJson) {
    const CliRun json = run("sweep '" + kFortress + "'" + kGrid + " --json");
    const CliRun csv = run("sweep '" + kFortress + "'" + kGrid + " --csv");
    const CliRun table = run("sweep '" + kFortress + "'" + kGrid);
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(table.status, 0) << table.err;
    const nlohmann::json cells = nlohmann::json::parse(json.out).at("cells");
    const std::vector<std::string> lines = linesOf(csv.out);
    // Must stop the test on a mismatch, since the lines are indexed by cell below.
    ASSERT_EQ(lines.size(), cells.size() + 1);
    EXPECT_EQ(lines[0], "attacker.counts[3],buildings.tower[4],attacker.outcome,defender.outcome,"
                        "attacker.lossValue,defender.lossValue,attacker.armyValue,defender.armyValue,"
                        "attacker.lossPercent,defender.lossPercent,rounds");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const nlohmann::json& cell = cells[i];
        // The expected line is built from the JSON numbers as dump() writes them, so the CSV must
        // match in number format as well as in value.
        std::string expected = cell.at("inputs").at("attacker.counts[3]").dump() + "," +
                               cell.at("inputs").at("buildings.tower[4]").dump();
        for (const char* key : {"outcome", "lossValue", "armyValue", "lossPercent"}) {
            expected += "," + cell.at(key).at("attacker").dump() + "," + cell.at(key).at("defender").dump();
        }
        EXPECT_EQ(lines[i + 1], expected + "," + cell.at("rounds").dump());
    }
    const std::vector<std::string> rows = linesOf(table.out);
    ASSERT_EQ(rows.size(), cells.size() + 1);
    EXPECT_EQ(rows[0].rfind("attacker.counts[3] buildings.tower[4] атакующий", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find("раунды"), std::string::npos) << rows[0];
    // Row 0 is the heading, so cell 1 stands in row 2; its x value is 1000. Outcome 1 is shown as
    // a victory, and this check takes other codes for a defeat.
    const std::string secondOutcome = cells[1].at("outcome").at("attacker") == 1 ? "победа" : "поражение";
    EXPECT_EQ(rows[2].rfind("1000", 0), 0u) << rows[2];
    EXPECT_NE(rows[2].find(secondOutcome), std::string::npos) << rows[2];
}

struct RefusedSweep {
    const char* arguments;
    const char* says;
};

// The arguments end the command line, so the bare --x really has no value after it. Without a step
// an axis counts by 1, hence 0:100000 has 100001 values. The tower case leans on the battle file:
// a 1 in tower[0] passes the limit of 2 only together with the towers in other places.
const RefusedSweep kRefusedSweeps[] = {
    {"", "для sweep нужен параметр --x"},
    {" --x 'attacker.count[3]=0:5'", "--x: attacker.count[3]: не входное значение карты"},
    {" --x 'attacker.counts[3]=0:5' --y 'defender.retreat=0:100'", "defender.retreat: диапазон 0:100 выходит за пределы файла боя"},
    {" --x 'attacker.counts[3]=0:10:0'", "шаг должен быть не меньше 1"},
    {" --x 'attacker.counts[3]=0:100000'", "значений на оси 100001, можно не больше 1000"},
    {" --x 'buildings.tower[0]=0:1'", "башен вместе должно быть не больше 2"},
    {" --x 'attacker.counts[3]=0:5' --y 'attacker.counts[3]=0:5'", "обе оси заданы по одному значению"},
    {" --x 'attacker.counts[3]=0:5' --x 'attacker.counts[2]=0:5'", "параметр --x задан больше одного раза"},
    {" --x 'attacker.counts[3]=0:5' --json --csv", "--json и --csv нельзя задавать вместе"},
    {" --x 'attacker.counts[3]=0:5' --threads 0", "--threads: ожидалось целое число от 1 до 256"},
    {" --x 'attacker.counts[3]=0:5' --side attacker", "параметр --side не относится к команде sweep"},
    {" --x", "--x: ожидалось ключ=от:до:шаг"},
    {" --x 'attacker.counts[3]=0:5' --y ''", "--y: ожидалось ключ=от:до:шаг"},
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the one CommandLine has.
class RefusedSweepLine : public CommandLine, public testing::WithParamInterface<RefusedSweep> {};

// An option the command line refuses is followed by the usage; an axis the battle refuses is
// a line of its own.
TEST_P(RefusedSweepLine, SaysWhatIsWrongOnItsFirstLineAndPrintsNoMap) {
    const CliRun result = run("sweep '" + kFortress + "'" + GetParam().arguments);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.out, "");
    // Without a line end, find gives npos and the whole text is taken.
    const std::string first = result.err.substr(0, result.err.find('\n'));
    EXPECT_NE(first.find(GetParam().says), std::string::npos) << result.err;
    if (result.err.find("usage:") == std::string::npos) {
        test::expectOneRefusalLine(result);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, RefusedSweepLine, testing::ValuesIn(kRefusedSweeps));

} // namespace
} // namespace torvik
