// The course a reported battle records for its chart agrees with its report: one entry for
// every round block the report writes, each side's money value that of the counts the block
// shows, and the losses of the retreat test as the block's loss text rounds them.

#include "army/army_cost.h"
#include "battle_file/battle_file.h"
#include "engine/battle_command.h"
#include "engine/prepare_battle.h"
#include "engine/run_battle.h"
#include "text/file_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace torvik {
namespace {

// One call of fightBattle fills both a text report and a BattleCourse, and the code here checks
// the two against each other. The report lines are parsed back into counts and loss percentages,
// and the money values are computed again from those counts and compared with the course, round by
// round and side by side. The battles come from JSON files, each run as a case of its own. In the
// pairs kept per side, index 0 is the attacker and index 1 the defender.
struct ShownBlock {
    std::array<SlotArray<std::int32_t>, 2> counts{};
    std::array<int, 2> lossPercent{-1, -1}; // -1: the block shows no loss text
};

// "12,  0,  40,  0,  0,  3,  0,  7.  потери: 15%" read back.
void readSideLine(const std::string& line, SlotArray<std::int32_t>& counts, int& lossPercent) {
    // ASSERT can only be used in a function that returns void, hence the reference parameters for
    // the results. On a line without this mark both keep the values they came with.
    const std::size_t end = line.find(".  ");
    ASSERT_NE(end, std::string::npos) << line;
    std::size_t at = 0;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // The next number starts three characters after a comma: in "12,  0" the comma is at 2 and
        // the zero at 5. The last number ends at the full stop instead, and the position computed
        // after it is not used.
        const std::size_t comma = line.find(',', at);
        counts[k] = std::stoi(line.substr(at, (k + 1 < kSlotCount ? comma : end) - at));
        at = comma + 3;
    }
    const std::string rest = line.substr(end + 3);
    // The prefix is measured in bytes, as substr counts them, which matters for Cyrillic text. The
    // conversion then stops at the percent sign, so "15%" gives 15.
    lossPercent = rest.empty() ? -1 : std::stoi(rest.substr(std::string("потери: ").size()));
}

struct ReadReport {
    std::vector<ShownBlock> rounds; // blocks 0..n
    ShownBlock resurrection;
};

ReadReport readBlocks(const Report& report) {
    ReadReport read;
    const std::vector<std::string>& lines = report.lines();
    // A block opened by the dashed line is read as far as line i + 4, so the loop ends early
    // enough to keep that index within the report.
    for (std::size_t i = 0; i + 4 < lines.size(); ++i) {
        std::size_t attackerLine = 0;
        ShownBlock* block = nullptr;
        if (lines[i] == std::string(70, '-')) {
            attackerLine = i + 2;
            // The pointer into the vector is used only in this pass of the loop; the next
            // emplace_back may move the blocks.
            block = &read.rounds.emplace_back();
        } else if (lines[i].rfind("-- Раунд Воскрешение", 0) == 0) {
            // This heading also begins with the prefix tested in the next branch, so it has to be
            // recognised first. Otherwise the resurrection would be counted as one more round and
            // the number of blocks would not match the course.
            attackerLine = i + 1;
            block = &read.resurrection;
        } else if (lines[i].rfind("-- Раунд ", 0) == 0) {
            attackerLine = i + 1;
            block = &read.rounds.emplace_back();
        } else {
            continue;
        }
        EXPECT_EQ(lines[attackerLine + 1], "против");
        readSideLine(lines[attackerLine], block->counts[0], block->lossPercent[0]);
        readSideLine(lines[attackerLine + 2], block->counts[1], block->lossPercent[1]);
    }
    return read;
}

// True when either side has a terror effect in at least one slot, judged on the prepared input and
// not on the magic list of the scenario.
bool hasTerror(const BattleInput& input) {
    for (const EffectTotals* totals : {&input.attackerEffects, &input.defenderEffects}) {
        for (const auto& slot : *totals) {
            if (slot[kindIndex(EffectKind::Terror)] != 0) {
                return true;
            }
        }
    }
    return false;
}

// A function that returns a value cannot use ASSERT, so a file that fails to load is recorded as a
// failure with its path and message, and the test goes on with a default scenario.
BattleScenario loadBattle(const std::string& path) {
    const std::optional<std::string> json = readFileBytes(path);
    EXPECT_TRUE(json) << path;
    const BattleFileResult parsed = parseBattleFile(json.value_or(""), builtInEffectSettings());
    EXPECT_TRUE(parsed.scenario) << path << ": " << parsed.error.path << ": " << parsed.error.message;
    return parsed.scenario.value_or(BattleScenario{});
}

class BattleCourseOfABattle : public ::testing::TestWithParam<std::string> {};

TEST_P(BattleCourseOfABattle, HoldsEveryRoundBlockOfTheReportAtItsMoneyValue) {
    const BattleScenario scenario = loadBattle(GetParam());
    const BattleContext context = makeBattleContext(scenario);
    const bool terror = hasTerror(prepareBattle(scenario, nullptr));
    Report report;
    BattleCourse course;
    const BattleResult result = fightBattle(scenario, report, &course);
    const ReadReport shown = readBlocks(report);

    // Block 0 shows the armies before the first round, so a battle whose last round is 3 has four
    // blocks. The check is fatal because the loop below uses the block number as an index into the
    // course.
    ASSERT_EQ(shown.rounds.size(), static_cast<std::size_t>(course.lastRound) + 1);
    EXPECT_EQ(course.lastRound, result.roundsPlayed);
    for (std::size_t s = 0; s < 2; ++s) {
        const SideCourse& side = course.sides[s];
        for (std::size_t round = 0; round < shown.rounds.size(); ++round) {
            const SlotArray<std::int32_t>& counts = shown.rounds[round].counts[s];
            SCOPED_TRACE("side " + std::to_string(s + 1) + ", round " + std::to_string(round));
            EXPECT_EQ(side.value[round], computeArmyCost(counts, context.unitLevel[s], 0).cost);
            EXPECT_EQ(side.slotValue[round], slotCosts(counts, context.unitLevel[s]));
            // Without terror the report measures losses against the troops in the fight, as the
            // retreat test does.
            if (!terror && shown.rounds[round].lossPercent[s] >= 0) {
                // The course keeps the fraction while the report rounds up: a loss of 14.2 is
                // shown as 15%. Blocks without loss text hold -1 and are passed over.
                EXPECT_EQ(shown.rounds[round].lossPercent[s], std::ceil(side.lossPercent[round]));
            }
        }
        EXPECT_EQ(side.valueAfterResurrection,
                  computeArmyCost(shown.resurrection.counts[s], context.unitLevel[s], 0).cost);
        EXPECT_EQ(side.valueAfterResurrection, result.survivorValue[s]);
        EXPECT_EQ(side.retreatThreshold, context.retreatThreshold[s]);
        EXPECT_EQ(side.outcome, result.outcome[s]);
    }
}

std::vector<std::string> battles() {
    std::vector<std::string> paths;
    for (const char* golden : {"tired-armies", "attacker-dies", "attacker-retreats",
                               "defender-retreats-and-loses", "defender-retreats-and-wins",
                               "defender-dies-and-loses", "both-armies-die"}) {
        paths.push_back(std::string(TORVIK_TEST_DATA_DIR) + "/golden/" + golden + ".json");
    }
    for (const char* example : {"knight-storms-elf-fortress", "trojan-horse", "monsters",
                                "pearl-defence", "exact-attack"}) {
        paths.push_back(std::string(TORVIK_EXAMPLES_DIR) + "/" + example + ".json");
    }
    return paths;
}

// GoogleTest allows only letters, digits and underscores in these names, so the folder and the
// extension are cut off and dashes replaced: "golden/tired-armies.json" becomes "tired_armies".
// Names must also be unique, so a golden battle and an example cannot share a file name.
INSTANTIATE_TEST_SUITE_P(ReportedBattles, BattleCourseOfABattle, ::testing::ValuesIn(battles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param.substr(param.param.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// With no report to write to, the engine must leave the course at its start values even though one
// is passed in.
TEST(BattleCourse, AQuietBattleRecordsNothing) {
    const BattleScenario scenario = loadBattle(std::string(TORVIK_EXAMPLES_DIR) + "/minimal.json");
    BattleCourse course;
    runBattle(prepareBattle(scenario, nullptr), makeBattleContext(scenario), nullptr, &course);
    EXPECT_EQ(course.lastRound, 0);
    EXPECT_EQ(course.sides[0].value[0], 0);
    EXPECT_EQ(course.sides[1].value[0], 0);
}

} // namespace
} // namespace torvik
